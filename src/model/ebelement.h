// A metadata element: XML name, display name and its ordered instances.
#pragma once

#include "model/ebelementinstance.h"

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
    // XML, whatever the texts.
    // An attribute that Open eBook writes without the prefix OPF 2.0 gives
    // it ("role") is written under OPF 2.0's name ("opf:role"), unless the
    // instance has that one with a value too.
    wxString GenerateXML(const wxString& indent, const wxString& defaultText) const;

    ebElementInstanceArray m_instances;
    wxString m_xmlName;     // empty: never written into the package
    wxString m_displayName;
};
