// Included ahead of every source file of the sanitized build (scripts/sanitize.sh).
// The toolkit's wxDynamicCast static_casts its argument down to the target
// class before it checks the class at run time, so that an argument of an
// unrelated type does not compile; when the object is of another class, that
// downcast is what UBSan's vptr check reports, at every such use.  Here the
// same run-time check is made without the downcast.  Other builds keep the
// toolkit's macro.
#pragma once

#if __has_include(<wx/object.h>)
#include <wx/object.h>
#undef wxDynamicCast
#define wxDynamicCast(obj, className) \
    ((className*)wxCheckDynamicCast(const_cast<wxObject*>(static_cast<const wxObject*>(obj)), \
                                    &className::ms_classInfo))
#endif
