// Process-wide hooks put in place for a while: an install remembers what it
// replaced and puts that back when it goes, so hooks installed one after
// another come off in the reverse order and leave the process as it was.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// One installed hook, whatever its kind: destroying it puts back what it
// replaced.
class pnInstall {
public:
    pnInstall() = default;
    virtual ~pnInstall() = default;
    pnInstall(const pnInstall&) = delete;
    pnInstall& operator=(const pnInstall&) = delete;
};

// Installs a value through the hook's setter, which installs what it is given
// and returns what it replaced; when it goes, the replaced value is installed
// again.  The setter must outlive the object (a free or static function does).
template <typename T>
class pnScopedInstall : public pnInstall {
public:
    using Setter = std::function<T(T)>;

    pnScopedInstall(Setter setter, T value) : m_setter(std::move(setter)), m_previous(m_setter(std::move(value))) {}
    ~pnScopedInstall() override { m_setter(std::move(m_previous)); }

    // What was installed before this.
    const T& GetPrevious() const { return m_previous; }

private:
    Setter m_setter;
    T m_previous;
};

// The hooks one owner installed, removed last first by RemoveAll or when the
// holder goes.
class pnInstalls {
public:
    pnInstalls() = default;
    ~pnInstalls() { RemoveAll(); }
    pnInstalls(const pnInstalls&) = delete;
    pnInstalls& operator=(const pnInstalls&) = delete;

    // Installs value with setter (a function that installs its argument and
    // returns what it replaced).  The value's type is the setter's.
    template <typename T, typename Arg>
    void Install(T (*setter)(Arg), typename std::enable_if<true, T>::type value)
    {
        Add(std::make_unique<pnScopedInstall<T>>(setter, std::move(value)));
    }
    // The same with any setter (a lambda around a static member, say); T is
    // named by the caller.
    template <typename T>
    void Install(typename pnScopedInstall<T>::Setter setter, typename std::enable_if<true, T>::type value)
    {
        Add(std::make_unique<pnScopedInstall<T>>(std::move(setter), std::move(value)));
    }
    // Takes over an install made elsewhere (a hook with a life of its own).
    void Add(std::unique_ptr<pnInstall> install) { m_installs.push_back(std::move(install)); }

    // Removes every hook, the last installed first.
    void RemoveAll()
    {
        while (!m_installs.empty())
            m_installs.pop_back();
    }
    bool IsEmpty() const { return m_installs.empty(); }

private:
    std::vector<std::unique_ptr<pnInstall>> m_installs;
};
