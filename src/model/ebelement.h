// A metadata element: XML name, display name and its ordered instances.
#pragma once

#include "model/ebelementinstance.h"

#include <functional>
#include <set>
#include <vector>

// An attribute that an element's package lines leave out, and why.
struct ebOmittedAttribute {
    enum Reason {
        kNotAllowedThere,   // a package allows no such attribute on the element
        kValueNotAllowed,   // nor this value (an id that is no XML name, a role no MARC code)
        kIdTaken,           // another element of the package has this id
        kNameTaken          // another attribute of the instance gives the same package name
    };
    wxString element;   // the element's display name
    wxString name;      // as the instance holds it
    wxString value;
    Reason reason;
    // For kNameTaken, the attribute written under that name, as the
    // instance holds it ("opf:role" where "role" was left out).
    wxString writtenInstead = wxString();
};

// What the metadata elements of one package share as they are written one
// after the other: the ids given so far (an id names one element of the
// whole package), and the attributes left out, in order.
struct ebPackageWriting {
    std::set<wxString> ids;
    std::vector<ebOmittedAttribute> omitted;
};

// What an element's package lines make of one attribute of an instance.
struct ebAttributeUse {
    enum Kind {
        kText,              // "Value": the element's text
        kWritten,           // written, under packageName
        kEmpty,             // written once it has a value
        kDeclaration,       // a namespace declaration: the package declares its own
        kNotAllowedThere,   // a package allows no such attribute on the element
        kValueNotAllowed,   // nor this value (an id that is no XML name, a role no MARC code)
        kGivesWay,          // another spelling ("role") of a name the package's own spelling ("opf:role") is written as
        kRepeated,          // another attribute alike, above it, is written under the same package name
        kIdTaken            // an instance or element before it has this id
    };
    const rkProperty* attribute;
    Kind kind;
    // The name the package gives it; empty where it has none.
    wxString packageName;
    // For kGivesWay and kRepeated, the attribute written under that name.
    const rkProperty* writtenInstead = nullptr;
};

class ebElement {
public:
    // One instance with an empty "Value", then the XML name is set.
    explicit ebElement(const wxString& xmlName = wxEmptyString);
    ebElement(const ebElement& other) { Copy(other); }
    ebElement& operator=(const ebElement& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    // Appends one instance whose only attribute is an empty "Value".
    void Init();
    // Init() when there is no instance.
    void InitializeInstances();
    void Copy(const ebElement& other);
    bool operator==(const ebElement& other) const;
    bool operator!=(const ebElement& other) const { return !(*this == other); }

    void AddInstance(const ebElementInstance& instance);
    // Nothing for an index past the end; always true.
    bool RemoveInstance(unsigned long index);

    // Non-empty texts of the instances, in order.
    wxArrayString GetValues() const;
    // The values joined with the separator and a blank (no blank after a lone
    // line feed), " and " before the last one when useAnd is set.
    wxString GetCombinedValue(const wxString& separator, bool useAnd) const;
    // The first instance's text (even when empty); empty without instances.
    wxString GetDefaultValue() const;
    // The first instance's "Value" variant, created when missing.  Valid
    // until that instance is removed or the instances are replaced.
    wxVariant* GetDefaultValueVariant();
    void SetDefaultValue(const wxString& value);
    // The first non-empty text of the named attribute over the instances.
    wxString GetAttributeValue(const wxString& name) const;
    // Sets the attribute on the first instance (created when missing).
    void SetAttributeValue(const wxString& name, const wxString& value);

    // The element's package metadata lines, one per instance with text (its
    // own, or the default text where its own would leave the element blank:
    // only white space and characters XML cannot hold): always well-formed
    // XML, whatever the texts.  Only the attributes OPF 2.0 allows on the
    // element, with values it allows, are written, under the names the
    // package gives them (ebAttributeSchemes::PackageAttributeName: "opf:role"
    // for Open eBook's "role").  Where several of an instance's attributes
    // give one package name ("role" and "opf:role"), the first with a value
    // the package allows that is written under that very name is written,
    // else the first with such a value, and the others are left out.  An
    // empty attribute and a namespace declaration are left out silently,
    // any other is left out and, when package is given, listed in its
    // omitted.  An id given already, in package's ids (or, without package,
    // to an earlier instance), is left out too; an id written is added there.
    wxString GenerateXML(const wxString& indent, const wxString& defaultText,
                         ebPackageWriting* package = nullptr) const;
    // What GenerateXML without a package makes of each attribute of the
    // instance at the index, in its order, whether or not the instance has
    // a text (its id counts against those of the instances before it that
    // have one); empty past the end.  An element without an XML name, which
    // is not written, allows no attribute there.
    std::vector<ebAttributeUse> AttributeUses(size_t index) const;

    ebElementInstanceArray m_instances;
    wxString m_xmlName;     // empty: never written into the package
    wxString m_displayName;

private:
    // Visits what the line makes of each attribute of the instance, in
    // order, given the ids written so far; an id written is added to them.
    void VisitUses(const ebElementInstance& instance, std::set<wxString>& ids,
                   const std::function<void(const ebAttributeUse&)>& visit) const;
};
