// The owning, ordered property list.
#include "model/rkproperties.h"

// Keeps named properties in order on a linked list that owns them, and finds them by name,
// position or pointer. A short list is walked. Above kIndexedFrom entries, Indexed builds an index
// on demand that leads from names to properties and from properties to nodes. Link and Unlink put
// single nodes in and take them out, keeping the index and each value's back pointer m_list in
// step. A value whose name changes reports it through that pointer to Renamed. Where patching the
// index is not enough, m_indexed is cleared and the next lookup rebuilds it.
wxIMPLEMENT_CLASS(rkProperties, wxObject);

namespace {

// The cast relies on the list holding nothing but rkProperty objects; Link is the one place that
// inserts.
inline rkProperty* PropertyOf(const wxList::compatibility_iterator& node)
{
    return static_cast<rkProperty*>(node->GetData());
}

// The variant's own conversions, without the toolkit's assertion when a
// value cannot be converted (the default is returned instead).
template <class T>
T ConvertOr(const wxVariant& value, T fallback)
{
    // Read only after Convert has succeeded, so it needs no starting value.
    T result;
    if (!value.IsNull() && value.Convert(&result))
        return result;
    return fallback;
}

} // namespace

// The value of a listed property carries the property's name, so a change here has to reach the
// list's index.
void rkPropertyValue::SetName(const wxString& name)
{
    if (name == GetName())
        return;
    // A copy, taken before the change: Renamed needs the old name as the key of the index entry to
    // move.
    const wxString old = GetName();
    wxVariant::SetName(name);
    if (m_list)
        m_list->Renamed(this, old);
}

// Assigning a variant brings its name along with its data, so an assignment can rename a listed
// property. The list is told only when the name really differs.
void rkPropertyValue::Assign(const wxVariant& other)
{
    if (!m_list || other.GetName() == GetName()) {
        wxVariant::operator=(other);
        return;
    }
    const wxString old = GetName();
    wxVariant::operator=(other);
    m_list->Renamed(this, old);
}

rkProperties::rkProperties() = default;

rkProperties::rkProperties(const rkProperties& other) : wxObject()
{
    Copy(other);
}

rkProperties& rkProperties::operator=(const rkProperties& other)
{
    // Without this test Clear would delete the very properties that are to be copied.
    if (this != &other) {
        Clear();
        Copy(other);
    }
    return *this;
}

rkProperties::~rkProperties()
{
    Clear();
}

// Gives the index, up to date, or null when the list is short enough to walk. Callers must handle
// both cases.
rkProperties::Index* rkProperties::Indexed() const
{
    // A short list is walked: that costs less than keeping an index.
    if (m_properties.GetCount() <= kIndexedFrom) {
        // While the list is short, Link and Unlink do not maintain the index. It is marked stale
        // here so that it is rebuilt if the list grows past the bound again.
        m_indexed = false;
        return nullptr;
    }
    if (!m_index)
        m_index = std::make_unique<Index>();
    if (!m_indexed)
        Rebuild();
    return m_index.get();
}

// Builds both maps in one walk from the front and drops the cursor. It is const because lookups
// call it; the properties and their order stay as they are.
void rkProperties::Rebuild() const
{
    if (!m_index)
        m_index = std::make_unique<Index>();
    Index& index = *m_index;
    index.byName.clear();
    index.nodes.clear();
    index.duplicates = false;
    index.cursor = wxList::compatibility_iterator();
    index.byName.reserve(m_properties.GetCount());
    index.nodes.reserve(m_properties.GetCount());
    for (wxList::compatibility_iterator node = m_properties.GetFirst(); node; node = node->GetNext()) {
        rkProperty* property = PropertyOf(node);
        index.nodes.emplace(property, node);
        // The first property of a name is the one found.
        if (!index.byName.emplace(property->GetName(), property).second)
            index.duplicates = true;
    }
    m_indexed = true;
}

// Position must be below the count: the distance from the end is unsigned and would wrap. With 100
// properties and position 60, the last node is 39 steps away and the first 60; a cursor left at 58
// is 2 steps away and wins. Asking for positions in sequence thus costs one step each.
wxList::compatibility_iterator rkProperties::NodeAt(size_t position) const
{
    Index* index = Indexed();
    if (!index)
        return m_properties.Item(position);
    const size_t count = m_properties.GetCount();
    // From the nearest of the first node, the last one and the cursor.
    wxList::compatibility_iterator node = m_properties.GetFirst();
    size_t at = 0;
    if (count - 1 - position < position) {
        node = m_properties.GetLast();
        at = count - 1;
    }
    if (index->cursor) {
        const size_t fromCursor = index->cursorAt > position ? index->cursorAt - position : position - index->cursorAt;
        if (fromCursor < (at > position ? at - position : position - at)) {
            node = index->cursor;
            at = index->cursorAt;
        }
    }
    for (; at < position; ++at)
        node = node->GetNext();
    for (; at > position; --at)
        node = node->GetPrevious();
    // Remembered for the next call. Link, Unlink and Rebuild drop it, since a node's position may
    // no longer hold after them.
    index->cursor = node;
    index->cursorAt = position;
    return node;
}

// Compares addresses and does not look into the property, so it can be asked about one that is not
// listed; the result is then a null iterator.
wxList::compatibility_iterator rkProperties::NodeOf(const rkProperty* property) const
{
    const Index* index = Indexed();
    if (!index)
        return m_properties.Find(property);
    const auto found = index->nodes.find(property);
    return found == index->nodes.end() ? wxList::compatibility_iterator() : found->second;
}

// Inserts behind the given node, or at the end when there is none or it is the last. It does not
// check for a property of the same name; callers settle that first.
void rkProperties::Link(rkProperty* property, wxList::compatibility_iterator after)
{
    // Fetched before the insertion, so a rebuild cannot already contain the new node. If this
    // insertion takes the list past the bound, the next lookup builds the index.
    Index* index = Indexed();
    if (index)
        index->cursor = wxList::compatibility_iterator();
    const wxList::compatibility_iterator node =
        after && after->GetNext() ? m_properties.Insert(after->GetNext(), property) : m_properties.Append(property);
    property->m_value.m_list = this;
    if (!index)
        return;
    index->nodes.emplace(property, node);
    // Another property of the name is listed (linked behind the index's
    // back): which of them comes first is worked out afresh.
    if (!index->byName.emplace(property->GetName(), property).second)
        m_indexed = false;
}

// Takes the property out without deleting it and clears its back pointer, so later renames no
// longer reach this list. A property that is not listed is left alone.
void rkProperties::Unlink(rkProperty* property)
{
    Index* index = Indexed();
    if (!index) {
        if (wxList::compatibility_iterator node = m_properties.Find(property)) {
            m_properties.Erase(node);
            property->m_value.m_list = nullptr;
        }
        return;
    }
    const auto found = index->nodes.find(property);
    if (found == index->nodes.end())
        return;
    m_properties.Erase(found->second);
    property->m_value.m_list = nullptr;
    index->nodes.erase(found);
    index->cursor = wxList::compatibility_iterator();
    // The name may lead to an earlier property of the same name; that entry must stay.
    const auto named = index->byName.find(property->GetName());
    if (named != index->byName.end() && named->second == property) {
        index->byName.erase(named);
        // Another property of the name may now be the first.
        if (index->duplicates)
            m_indexed = false;
    }
}

// Takes ownership of the property. One of the same name already listed is replaced: the new
// property keeps its own settings but takes over the old one's value, and it stands behind
// insertAfter or at the end, not in the old one's place.
rkProperty* rkProperties::AddProperty(rkProperty* property, const wxString& insertAfter)
{
    if (!property)
        return nullptr;
    // Already ours: re-adding would delete it as its own predecessor.
    if (NodeOf(property))
        return property;

    rkProperty* old = FindProperty(property->GetName());
    if (old)
        Unlink(old);

    wxList::compatibility_iterator after;
    // An anchor that is not found leaves the iterator null, and the property goes to the end.
    if (!insertAfter.empty()) {
        if (rkProperty* anchor = FindProperty(insertAfter))
            after = NodeOf(anchor);
    }
    Link(property, after);

    if (old) {
        property->m_value = old->m_value;
        delete old;
    }
    return property;
}

// Returns the first property of that name. The second attempt runs only when the index led to a
// property that now bears another name; the rebuild keys each entry by its current name, so the
// repeat gives a final answer.
rkProperty* rkProperties::FindProperty(const wxString& name) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Index* index = Indexed();
        if (!index) {
            for (wxList::compatibility_iterator node = m_properties.GetFirst(); node; node = node->GetNext()) {
                if (PropertyOf(node)->GetName() == name)
                    return PropertyOf(node);
            }
            return nullptr;
        }
        const auto found = index->byName.find(name);
        if (found == index->byName.end())
            return nullptr;
        if (found->second->GetName() == name)
            return found->second;
        // Renamed through a plain variant reference to its value, which the
        // list does not hear of.
        Rebuild();
    }
    return nullptr;
}

void rkProperties::RenameProperty(rkProperty* property, const wxString& name)
{
    if (!property || !NodeOf(property) || property->GetName() == name)
        return;
    // The other holder of the name goes first, so the name stays unique and Renamed can enter it
    // in the index without a clash.
    if (rkProperty* other = FindProperty(name))
        DeleteProperty(other);
    // The value tells the index.
    property->m_value.SetName(name);
}

// Called after the change: old is the former name, and the property already answers to the new
// one.
void rkProperties::Renamed(const rkPropertyValue* value, const wxString& old)
{
    if (!m_indexed || !m_index)
        return;
    Index& index = *m_index;
    const auto named = index.byName.find(old);
    // The property was not the first of its old name, or another may now
    // be: the order decides, which only a walk knows.
    if (named == index.byName.end() || &named->second->m_value != value || index.duplicates) {
        m_indexed = false;
        return;
    }
    rkProperty* property = named->second;
    index.byName.erase(named);
    if (!index.byName.emplace(property->GetName(), property).second)
        m_indexed = false;
}

bool rkProperties::Contains(const rkProperty* property) const
{
    return property && NodeOf(property);
}

// The label is the display name, or the property's name when that is empty. Labels are not
// indexed, so this walks the list and returns the first match.
rkProperty* rkProperties::FindPropertyByDisplayName(const wxString& label) const
{
    for (wxList::compatibility_iterator node = m_properties.GetFirst(); node; node = node->GetNext()) {
        rkProperty* property = PropertyOf(node);
        const wxString shown = property->m_displayName.empty() ? property->GetName() : property->m_displayName;
        if (shown == label)
            return property;
    }
    return nullptr;
}

rkProperty* rkProperties::FindOrCreateProperty(const wxString& name)
{
    rkProperty* property = FindProperty(name);
    if (!property) {
        // Linked directly, as the failed search has just shown that no property has this name.
        property = new rkProperty(name, wxEmptyString);
        Link(property, wxList::compatibility_iterator());
    }
    return property;
}

// A missing property gives an empty text, not a null variant; use FindProperty to tell a missing
// one from an empty one.
wxVariant rkProperties::FindPropertyValue(const wxString& name) const
{
    rkProperty* property = FindProperty(name);
    if (property)
        return property->m_value;
    return wxVariant(wxString());
}

wxString rkProperties::FindPropertyValueString(const wxString& name) const
{
    rkProperty* property = FindProperty(name);
    return property ? property->m_value.MakeString() : wxString();
}

long rkProperties::FindPropertyValueLong(const wxString& name) const
{
    rkProperty* property = FindProperty(name);
    return property ? ConvertOr<long>(property->m_value, 0) : 0;
}

double rkProperties::FindPropertyValueDouble(const wxString& name) const
{
    rkProperty* property = FindProperty(name);
    return property ? ConvertOr<double>(property->m_value, 0.0) : 0.0;
}

bool rkProperties::FindPropertyValueBool(const wxString& name) const
{
    rkProperty* property = FindProperty(name);
    return property ? ConvertOr<bool>(property->m_value, false) : false;
}

void rkProperties::SetProperty(const wxString& name, const wxVariant& value)
{
    rkProperty* property = FindOrCreateProperty(name);
    // The assigned variant brings its own name, often an empty one, so the property's name is kept
    // and put back afterwards.
    const wxString keep = property->GetName();
    property->m_value = value;
    property->m_value.SetName(keep);
}

void rkProperties::SetProperty(const wxString& name, bool value)
{
    SetProperty(name, wxVariant(value));
}

void rkProperties::SetProperty(const wxString& name, double value)
{
    SetProperty(name, wxVariant(value));
}

void rkProperties::SetProperty(const wxString& name, long value)
{
    SetProperty(name, wxVariant(value));
}

void rkProperties::SetProperty(const wxString& name, const wxString& value)
{
    SetProperty(name, wxVariant(value));
}

rkProperty* rkProperties::GetNth(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_properties.GetCount())
        return nullptr;
    return PropertyOf(NodeAt(static_cast<size_t>(index)));
}

// Hands ownership back to the caller, who must delete the property or add it to a list.
bool rkProperties::RemoveProperty(rkProperty* property)
{
    if (!property || !NodeOf(property))
        return false;
    Unlink(property);
    return true;
}

// Deletes the property even if this list does not hold it, so one owned by another list must not
// be passed.
void rkProperties::DeleteProperty(rkProperty* property)
{
    if (!property)
        return;
    Unlink(property);
    delete property;
}

void rkProperties::DeleteProperty(unsigned long index)
{
    if (index >= m_properties.GetCount())
        return;
    rkProperty* property = PropertyOf(NodeAt(static_cast<size_t>(index)));
    Unlink(property);
    delete property;
}

void rkProperties::DeleteProperty(const wxString& name)
{
    rkProperty* property = FindProperty(name);
    if (property)
        DeleteProperty(property);
}

void rkProperties::Clear()
{
    for (wxList::compatibility_iterator node = m_properties.GetFirst(); node; node = node->GetNext())
        delete PropertyOf(node);
    m_properties.Clear();
    m_index.reset();
    m_indexed = false;
}

void rkProperties::RemoveHiddenProperties()
{
    wxList::compatibility_iterator node = m_properties.GetFirst();
    while (node) {
        // Fetched before the current node is erased together with its property.
        wxList::compatibility_iterator next = node->GetNext();
        rkProperty* property = PropertyOf(node);
        if (!property->m_shown) {
            Unlink(property);
            delete property;
        }
        node = next;
    }
}

void rkProperties::Copy(const rkProperties& other)
{
    if (&other == this)
        return;
    for (wxList::compatibility_iterator node = other.m_properties.GetFirst(); node; node = node->GetNext()) {
        const rkProperty* source = PropertyOf(node);
        rkProperty* property = new rkProperty;
        property->m_value = source->m_value;
        property->m_displayName = source->m_displayName;
        property->m_editorType = source->m_editorType;
        property->m_styleGroup = source->m_styleGroup;
        property->m_exclusiveGroup = source->m_exclusiveGroup;
        property->m_styleValue = source->m_styleValue;
        property->m_choices = source->m_choices;
        property->m_shown = source->m_shown;
        AddProperty(property, wxEmptyString);
    }
}

// Compares position by position, so the order of the properties counts.
bool rkProperties::operator==(const rkProperties& other) const
{
    if (m_properties.GetCount() != other.m_properties.GetCount())
        return false;
    wxList::compatibility_iterator a = m_properties.GetFirst();
    wxList::compatibility_iterator b = other.m_properties.GetFirst();
    for (; a && b; a = a->GetNext(), b = b->GetNext()) {
        const rkProperty* p = PropertyOf(a);
        const rkProperty* q = PropertyOf(b);
        if (!(p->m_value == q->m_value) || p->m_styleGroup != q->m_styleGroup
            || p->m_exclusiveGroup != q->m_exclusiveGroup || p->m_styleValue != q->m_styleValue
            || p->m_editorType != q->m_editorType || p->m_shown != q->m_shown
            || p->m_displayName != q->m_displayName || p->m_choices != q->m_choices)
            return false;
    }
    return true;
}

// Ors together the style values of the group's switches that are on: values 1 and 4 on with 2 off
// give 5. A value that cannot be read as a flag counts as off.
long rkProperties::CombineStyles(const wxString& styleGroup, const wxString& version) const
{
    // Like the style expression, switches that do not apply to the version
    // add nothing.
    long flags = 0;
    for (wxList::compatibility_iterator node = m_properties.GetFirst(); node; node = node->GetNext()) {
        const rkProperty* property = PropertyOf(node);
        if (property->m_styleGroup == styleGroup && ConvertOr<bool>(property->m_value, false)
            && property->IsApplicableToVersion(version))
            flags |= property->m_styleValue;
    }
    return flags;
}

wxString rkProperties::CombineStylesString(const wxString& styleGroup, const wxString& version) const
{
    wxString result;
    for (wxList::compatibility_iterator node = m_properties.GetFirst(); node; node = node->GetNext()) {
        const rkProperty* property = PropertyOf(node);
        if (property->m_styleGroup == styleGroup && ConvertOr<bool>(property->m_value, false)
            && property->IsApplicableToVersion(version)) {
            if (!result.empty())
                result += wxT("|");
            result += property->GetName();
        }
    }
    // Custom styles are added as typed, with no check against the version: switches A and B with
    // custom text C give "A|B|C", and C alone has no leading bar.
    if (styleGroup == wxT("window-style")) {
        const wxString custom = FindPropertyValueString(wxT("Custom styles"));
        if (!custom.empty()) {
            if (!result.empty())
                result += wxT("|");
            result += custom;
        }
    }
    return result;
}
