// The book's descriptive metadata: sixteen Dublin Core style elements.
#pragma once

#include "model/ebelement.h"

#include <wx/object.h>

class ebBasicInfo : public wxObject {
public:
    enum { ElementCount = 16 };

    // Every element with one empty instance; the identifier's also carries
    // "id" = "BookId".
    ebBasicInfo();
    ebBasicInfo(const ebBasicInfo& other);
    ebBasicInfo& operator=(const ebBasicInfo& other);
    virtual ~ebBasicInfo();

    void Copy(const ebBasicInfo& other);

    // The elements in member order (title first, relation last); null past the end.
    ebElement* GetElement(size_t index);
    const ebElement* GetElement(size_t index) const;

    // What a line calls one item of the element of that XML name, in the
    // singular and translated: "contributor" for "dc:contributor", whose
    // display name is the plural "Contributors"; "rights statement" for
    // "dc:rights".  Empty for a name that is none of the elements.
    static wxString GetItemName(const wxString& xmlName);

    wxString GetTitle() const;         // all titles, joined with " or"
    wxString GetId() const;            // first values ...
    wxString GetLanguage() const;
    wxString GetAuthor() const;
    wxString GetContributors() const;  // joined with ", ", " and " before the last
    wxString GetPublisher() const;
    wxString GetUrl() const;
    wxString GetSubject() const;
    wxString GetDescription() const;   // one per line
    wxString GetDate() const;
    wxString GetRights() const;
    wxString GetCoverage() const;
    wxString GetType() const;
    wxString GetFormat() const;
    wxString GetSource() const;
    wxString GetRelation() const;      // joined with ", "

    // Each sets the first instance's text of its element.
    void SetTitle(const wxString& value);
    void SetId(const wxString& value);
    void SetLanguage(const wxString& value);
    void SetAuthor(const wxString& value);
    void SetContributors(const wxString& value);
    void SetPublisher(const wxString& value);
    void SetUrl(const wxString& value);
    void SetSubject(const wxString& value);
    void SetDescription(const wxString& value);
    void SetDate(const wxString& value);
    void SetRights(const wxString& value);
    void SetCoverage(const wxString& value);
    void SetType(const wxString& value);
    void SetFormat(const wxString& value);
    void SetSource(const wxString& value);
    void SetRelation(const wxString& value);

    ebElement m_title;         // "dc:title"
    ebElement m_identifier;    // "dc:identifier"
    ebElement m_language;      // "dc:language"
    ebElement m_author;        // "dc:creator"
    ebElement m_contributors;  // "dc:contributor"
    ebElement m_publisher;     // "dc:publisher"
    ebElement m_url;           // the publisher's web site: no XML name
    ebElement m_subject;       // "dc:subject"
    ebElement m_description;   // "dc:description"
    ebElement m_date;          // "dc:date"
    ebElement m_rights;        // "dc:rights"
    ebElement m_coverage;      // "dc:coverage"
    ebElement m_type;          // "dc:type"
    ebElement m_format;        // "dc:format"
    ebElement m_source;        // "dc:source"
    ebElement m_relation;      // "dc:relation"
};
