#include "ui/access/ScreenReader.h"

#include <QAccessible>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

// Follows the accessibility layer being switched on and off. It lives until
// the program ends, like the toolkit's own list of observers it is on.
class Watch : public QAccessible::ActivationObserver {
public:
    Watch() : m_listening(QAccessible::isActive()) { QAccessible::installActivationObserver(this); }

    [[nodiscard]] bool Listening() const { return m_listening || QAccessible::isActive(); }

    void Add(QObject* context, std::function<void()> nameAll)
    {
        std::erase_if(m_windows, [](const Entry& entry) { return entry.context.isNull(); });
        m_windows.push_back({context, std::move(nameAll)});
    }

    void accessibilityActiveChanged(bool active) override
    {
        m_listening = active;
        if (!active)
            return;
        // Over a copy: naming a window may register another.
        const std::vector<Entry> windows = m_windows;
        for (const Entry& entry : windows) {
            if (!entry.context.isNull())
                entry.nameAll();
        }
    }

private:
    struct Entry {
        QPointer<QObject> context;
        std::function<void()> nameAll;
    };
    bool m_listening;
    std::vector<Entry> m_windows;
};

Watch& TheWatch()
{
    static Watch* watch = new Watch;
    return *watch;
}

// On the watch from the program's start, so that it sees every switch.
[[maybe_unused]] const bool Watching = (TheWatch(), true);

} // namespace

bool ScreenReaderListens()
{
    return TheWatch().Listening();
}

void WhenScreenReaderStarts(QObject* context, std::function<void()> nameAll)
{
    TheWatch().Add(context, std::move(nameAll));
}
