/*
 * Checks the reading and writing of font specs, texts such as "12, wxSWISS, wxITALIC, wxBOLD,
 * true, Helvetica" with an optional system font name and colon in front. The same spec goes
 * through several overloads: one gives numbers, one gives the fields as texts, one makes a font
 * and one writes a C++ expression. They differ in what they do with a bad or missing size, so each
 * has a table of its own. Expected values for system fonts are asked from the running toolkit,
 * since they depend on the machine. The last steps write a font as a spec and read it back, which
 * ties the writer to the reader.
 */
#include "widgets/rkfontdescription.h"

#include "widgets/pnfontcodes.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

namespace {

wxString U(const char* s) { return wxString::FromUTF8(s); }

// One spec with the outputs expected from it. The outputs are checked for refused specs too,
// because a refusal still fills in the defaults: size 10, family 74, style 90 and weight 90.
struct SpecCase {
    const char* spec;
    bool result;
    int size, family, style, weight;
    bool underline;
    const char* face;
};

TEST(FontSpec, ReadsFieldsIntoNumbers)
{
    // The size decides the result: it must be a positive number, -1 or a factor such as "*2",
    // which gives 0 when there is no system font to scale. An absent family gives 74, but an empty
    // or unknown one gives 70, so "12" and "12,,wxITALIC" differ. Names are matched by case, as
    // "Wxswiss" shows, while the underline words are not. The face ends at the next comma, so
    // "First, Second" gives "First".
    const SpecCase cases[] = {
        {"14", true, 14, 74, 90, 90, false, ""},
        {"-1", true, -1, 74, 90, 90, false, ""},
        {"0", false, 10, 74, 90, 90, false, ""},
        {"-5", false, 10, 74, 90, 90, false, ""},
        {"Helvetica", false, 10, 74, 90, 90, false, ""},
        {"", false, 10, 74, 90, 90, false, ""},
        {"12, wxSWISS, wxITALIC, wxBOLD, true, Helvetica", true, 12, 74, 93, 92, true, "Helvetica"},
        {"12,,wxITALIC", true, 12, 70, 93, 90, false, ""},
        {"12,wxROMAN,,,", true, 12, 72, 90, 90, false, ""},
        {"12,Wxswiss", true, 12, 70, 90, 90, false, ""},
        {"12,wxTELETYPE", true, 12, 70, 90, 90, false, ""},
        {"12,wxDECORATIVE,wxSLANT,wxLIGHT,YES", true, 12, 71, 94, 91, true, ""},
        {"12,wxSCRIPT,wxNORMAL,wxNORMAL,True", true, 12, 73, 90, 90, true, ""},
        {"12,wxMODERN,default,wxBold,no", true, 12, 75, 90, 90, false, ""},
        {"*2, wxSWISS", true, 0, 74, 90, 90, false, ""},
        {"  9 ,  wxROMAN , wxITALIC , wxNORMAL , false ,  Face Name  ", true, 9, 72, 93, 90, false, "Face Name"},
        {"12,wxSWISS,wxNORMAL,wxNORMAL,false,First, Second", true, 12, 74, 90, 90, false, "First"},
        {"12,wxSWISS,wxNORMAL,wxNORMAL,false,", true, 12, 74, 90, 90, false, ""},
        {"unknown:16,wxROMAN", true, 16, 72, 90, 90, false, ""},
    };
    for (const SpecCase& c : cases) {
        // The outputs start from values that no row expects, so one that is left unset shows up.
        // The underline starts as true because a plain spec must turn it off.
        int size = -7, family = -7, style = -7, weight = -7;
        bool underline = true;
        wxString face = wxT("junk"), systemName = wxT("kept");
        EXPECT_EQ(c.result, rkFontSpecToFont(U(c.spec), size, family, style, weight, underline, face, systemName))
            << c.spec;
        EXPECT_EQ(c.size, size) << c.spec;
        EXPECT_EQ(c.family, family) << c.spec;
        EXPECT_EQ(c.style, style) << c.spec;
        EXPECT_EQ(c.weight, weight) << c.spec;
        EXPECT_EQ(c.underline, underline) << c.spec;
        EXPECT_EQ(U(c.face), face) << c.spec;
        // Only a ":" (or a system font name alone) touches the system name.
        EXPECT_EQ(wxString(wxStrchr(c.spec, ':') ? wxT("") : wxT("kept")), systemName) << c.spec;
    }
}

TEST(FontSpec, StartsFromASystemFont)
{
    // The expected codes are read from the system font itself, so the test holds whatever font the
    // machine has set.
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    ASSERT_TRUE(gui.IsOk());
    int guiFamily, guiStyle, guiWeight;
    pnFontToCodes(gui, guiFamily, guiStyle, guiWeight);

    // One and a half times the system font's size, truncated; the factor is
    // read the same whatever the locale.
    for (const char* spec : {"wxSYS_DEFAULT_GUI_FONT:*1.5, default, wxNORMAL, default, default, default",
                             "wxSYS_DEFAULT_GUI_FONT:  *1.5x , default, wxNORMAL, default, default, default"}) {
        int size, family, style, weight;
        bool underline;
        wxString face, systemName;
        ASSERT_TRUE(rkFontSpecToFont(U(spec), size, family, style, weight, underline, face, systemName));
        EXPECT_EQ(wxT("wxSYS_DEFAULT_GUI_FONT"), systemName);
        // With a system font of 11 points, 11 * 1.5 is 16.5 and the size becomes 16. The second
        // spec has spaces before the factor and an "x" after it, and must still give 1.5. The
        // style is the one field that the spec sets itself; the others come from the system font.
        EXPECT_EQ(int(gui.GetPointSize() * 1.5), size) << spec;
        EXPECT_EQ(guiFamily, family);
        EXPECT_EQ(90, style);
        EXPECT_EQ(guiWeight, weight);
        EXPECT_EQ(gui.GetUnderlined(), underline);
        EXPECT_EQ(gui.GetFaceName(), face);
    }

    // A system font name alone gives all of that font's fields.
    const wxFont system = wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT);
    int size, family, style, weight;
    bool underline;
    wxString face, systemName;
    ASSERT_TRUE(rkFontSpecToFont(wxT("wxSYS_SYSTEM_FONT"), size, family, style, weight, underline, face, systemName));
    EXPECT_EQ(wxT("wxSYS_SYSTEM_FONT"), systemName);
    EXPECT_EQ(system.GetPointSize(), size);
    EXPECT_EQ(system.GetFaceName(), face);

    // "default" without a system font takes the normal stock font's values.
    ASSERT_TRUE(rkFontSpecToFont(wxT("default,wxSWISS,wxNORMAL,wxNORMAL,false,default"), size, family, style, weight,
                                 underline, face, systemName));
    EXPECT_EQ(wxNORMAL_FONT->GetPointSize(), size);
    EXPECT_EQ(wxNORMAL_FONT->GetFaceName(), face);
}

TEST(FontSpec, SystemFontNames)
{
    // A value of -1 marks a name that is not accepted. The match depends on case, and
    // wxSYS_ANSI_VAR_FONT is refused although the toolkit has such a constant.
    const struct { const char* name; int value; } cases[] = {
        {"wxSYS_OEM_FIXED_FONT", 10}, {"wxSYS_ANSI_FIXED_FONT", 11}, {"wxSYS_SYSTEM_FONT", 13},
        {"wxSYS_DEVICE_DEFAULT_FONT", 14}, {"wxSYS_DEFAULT_GUI_FONT", 17},
        {"wxsys_system_font", -1}, {"wxSYS_ANSI_VAR_FONT", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        // Starting from 99 shows that an unknown name sets the number to -1 and doesn't leave it
        // alone.
        int value = 99;
        EXPECT_EQ(c.value != -1, rkCheckSystemFontName(U(c.name), &value)) << c.name;
        EXPECT_EQ(c.value, value) << c.name;
        EXPECT_EQ(c.value != -1, rkSystemFontNameToFont(U(c.name)).IsOk()) << c.name;
    }
    // The pointer for the number may be left out when only the yes or no is wanted.
    EXPECT_TRUE(rkCheckSystemFontName(wxT("wxSYS_SYSTEM_FONT")));
}

TEST(FontSpec, MakesFontsWithASaneSize)
{
    // Making a font is more lenient than reading the fields: "Helvetica" is refused above but
    // gives a font of 10 points here. A size of 0 or -1 also becomes 10, and numbers too large are
    // held at 10000, whether written as a size or reached by a factor.
    const struct { const char* spec; int size; } cases[] = {
        {"*2, wxSWISS", 10}, {"-1", 10}, {"Helvetica", 10}, {"14", 14},
        {"99999999999", 10000}, {"wxSYS_DEFAULT_GUI_FONT:*99999999999", 10000},
    };
    for (const auto& c : cases) {
        wxFont font;
        EXPECT_TRUE(rkFontSpecToFont(U(c.spec), font)) << c.spec;
        EXPECT_EQ(c.size, font.GetPointSize()) << c.spec;
    }
    // An empty spec is the one refused here, and the font passed in must stay as it was.
    wxFont font = *wxITALIC_FONT;
    EXPECT_FALSE(rkFontSpecToFont(wxString(), font));
    EXPECT_EQ(*wxITALIC_FONT, font);

    ASSERT_TRUE(rkFontSpecToFont(wxT("13, wxROMAN, wxITALIC, wxBOLD, yes, DejaVu Serif"), font));
    EXPECT_EQ(13, font.GetPointSize());
    EXPECT_EQ(wxFONTSTYLE_ITALIC, font.GetStyle());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, font.GetWeight());
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(wxT("DejaVu Serif"), font.GetFaceName());
}

TEST(FontSpec, FontToSpecAndBack)
{
    // A font that isn't valid must clear the old text, so a caller can't go on with the spec of an
    // earlier font.
    wxString spec = wxT("old");
    EXPECT_FALSE(rkFontToFontSpec(wxFont(), spec));
    EXPECT_TRUE(spec.empty());

    // This pins the exact written form: a comma and a space between fields, and the underline as
    // "true".
    const wxFont sample(wxFontInfo(12).FaceName(wxT("DejaVu Sans")).Bold().Italic().Underlined());
    ASSERT_TRUE(rkFontToFontSpec(sample, spec));
    EXPECT_EQ(wxT("12, wxSWISS, wxITALIC, wxBOLD, true, DejaVu Sans"), spec);

    const struct { wxFontFamily family; wxFontStyle style; wxFontWeight weight; bool underline; } fonts[] = {
        {wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false},
        {wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true},
        {wxFONTFAMILY_SWISS, wxFONTSTYLE_SLANT, wxFONTWEIGHT_LIGHT, false},
        {wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true},
    };
    for (const auto& f : fonts) {
        // No face is asked for, so the toolkit picks one, and its name has to survive the round
        // trip as well.
        const wxFont font(wxFontInfo(15).Family(f.family).Style(f.style).Weight(f.weight).Underlined(f.underline));
        ASSERT_TRUE(rkFontToFontSpec(font, spec));
        int size, family, style, weight, fontFamily, fontStyle, fontWeight;
        bool underline;
        wxString face, systemName;
        ASSERT_TRUE(rkFontSpecToFont(spec, size, family, style, weight, underline, face, systemName)) << spec;
        // The expected codes come from the finished font and not from the row, as the toolkit may
        // report another family than the one asked for.
        pnFontToCodes(font, fontFamily, fontStyle, fontWeight);
        EXPECT_EQ(15, size) << spec;
        // Teletype has no name of its own in a font spec: it comes back as the default family.
        EXPECT_EQ(fontFamily == pnFONT_FAMILY_TELETYPE ? pnFONT_FAMILY_DEFAULT : fontFamily, family) << spec;
        EXPECT_EQ(fontStyle, style) << spec;
        EXPECT_EQ(fontWeight, weight) << spec;
        EXPECT_EQ(f.underline, underline) << spec;
        EXPECT_EQ(font.GetFaceName(), face) << spec;
    }
}

TEST(FontSpec, ReadsFieldsAsTexts)
{
    // This overload hands on the texts nearly as written: " 12 " keeps its spaces and "*1.5" stays
    // unscaled, while names and face are trimmed and "YES" becomes "yes". A missing size or
    // underline leaves the caller's text, but a missing face is emptied. A system font name alone
    // sets every field to "default".
    const struct { const char* spec; bool result; const char* fields; } cases[] = {
        // size|family|style|weight|underline|face|system name, starting from S|U|N
        {"", false, "S|wxSWISS|wxNORMAL|wxNORMAL|U||N"},
        {"12", true, "12|wxSWISS|wxNORMAL|wxNORMAL|U||N"},
        {"word", false, "S|wxSWISS|wxNORMAL|wxNORMAL|U||N"},
        {"wxSYS_SYSTEM_FONT", true, "default|default|default|default|default|default|wxSYS_SYSTEM_FONT"},
        {" 12 , wxROMAN ,wxITALIC, wxBOLD , YES , Face ", true, " 12 |wxROMAN|wxITALIC|wxBOLD|yes|Face|N"},
        {"wxSYS_DEFAULT_GUI_FONT:*1.5,default", true, "*1.5|default|wxNORMAL|wxNORMAL|U||wxSYS_DEFAULT_GUI_FONT"},
        {"other:10", true, "10|wxSWISS|wxNORMAL|wxNORMAL|U||"},
    };
    for (const auto& c : cases) {
        // The start values show which outputs are left alone: S, U and N can survive in the
        // result, while F never does.
        wxString size = wxT("S"), family, style, weight, underline = wxT("U"), face = wxT("F"), systemName = wxT("N");
        EXPECT_EQ(c.result, rkFontSpecToFont(U(c.spec), size, family, style, weight, underline, face, systemName))
            << c.spec;
        const wxString joined = size + wxT("|") + family + wxT("|") + style + wxT("|") + weight + wxT("|") + underline
            + wxT("|") + face + wxT("|") + systemName;
        EXPECT_EQ(U(c.fields), joined) << c.spec;
    }
}

TEST(FontSpec, CodeExpressions)
{
    const wxString sys = wxT("wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT).");
    const wxString gui = wxT("wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).");
    // Fields left to a system font become calls on that font, so the value is looked up when the
    // written code runs. A factor is wrapped in int() to truncate as the reader does. Without a
    // system font, a size of 0 or a "default" asks the normal font, while an empty size gives -1.
    const struct { const char* spec; wxString code; } cases[] = {
        {"", wxT("wxFont()")},
        {"12", wxT("wxFont(12, wxSWISS, wxNORMAL, wxNORMAL, false, wxT(\"\"))")},
        {"wxSYS_SYSTEM_FONT",
         wxT("wxFont(") + sys + wxT("GetPointSize(), ") + sys + wxT("GetFamily(), ") + sys + wxT("GetStyle(), ") + sys
             + wxT("GetWeight(), ") + sys + wxT("GetUnderlined(), ") + sys + wxT("GetFaceName())")},
        {"wxSYS_DEFAULT_GUI_FONT:*1.5, default, wxITALIC, wxBOLD, 1, Arial",
         wxT("wxFont(int(") + gui + wxT("GetPointSize()*1.5), ") + gui
             + wxT("GetFamily(), wxITALIC, wxBOLD, true, wxT(\"Arial\"))")},
        {"0, wxROMAN, wxNORMAL, wxNORMAL, no, default",
         wxT("wxFont(wxNORMAL_FONT->GetPointSize(), wxROMAN, wxNORMAL, wxNORMAL, false, wxNORMAL_FONT->GetFaceName())")},
        {", wxMODERN", wxT("wxFont(-1, wxMODERN, wxNORMAL, wxNORMAL, false, wxT(\"\"))")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, rkFontSpecToCode(U(c.spec))) << c.spec;
}

} // namespace
