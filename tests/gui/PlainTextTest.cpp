#include "GuiHelpers.h"

#include "ui/windows/MainWindow.h"
#include "ui/QtPrompter.h"
#include "ui/windows/DiplomacyWindow.h"
#include "session/EditorSession.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/QtPrint.h"
#include "support/TempGame.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A FIFO named "f" in the start directory, the file that "<img src=f>" names.
// Opening it to read blocks until a writer comes, so a window that tried to
// load it would hang; the watchdog plays the writer, counts every reader it
// finds and lets the reader go on at once with an empty file.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& dir) : m_path((dir + QStringLiteral("/f")).toStdString())
    {
        EXPECT_EQ(mkfifo(m_path.c_str(), 0600), 0);
        m_thread = std::thread([this] {
            while (!m_stop) {
                // Opening the write end without blocking succeeds only while a reader waits.
                const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++m_readers;
                    close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~FifoWatchdog()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    [[nodiscard]] int Readers() const { return m_readers; }

private:
    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_readers{0};
    std::thread m_thread;
};

// Whether a label draws its text as it stands: at least as wide as the text
// set in its own font. Drawn as markup, "<b>AB</b>" is two letters wide.
void ExpectDrawnWhole(const QLabel* label)
{
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    // A label that wraps its words is narrower than its text on one line.
    if (label->wordWrap())
        return;
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().size(Qt::TextExpandTabs, label->text()).width())
        << label->objectName().toStdString();
}

// Chooses a menu item as a mouse does: its menu's title on the menu bar, then the item.
void ChooseFromMenu(QMainWindow& window, const char* menuName, const char* itemName)
{
    auto* menu = Find<QMenu>(window, menuName);
    auto* item = Find<QAction>(window, itemName);
    ASSERT_TRUE(menu && item);
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// A base name and a save name as the slot's files hold them (single-byte
// codes), as the editor must show them, and a base name typed in its box.
struct NameCase {
    const char* what;
    const char* baseBytes;
    const char* saveBytes;
    const char* baseShown; // UTF-8
    const char* saveShown; // UTF-8
    const char* typedBase; // UTF-8, at most 14 characters
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.what;
}

class PlainNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PlainNameTest, EveryPlaceShowsTheNameCharacterForCharacter)
{
    const NameCase& c = GetParam();
    ScreenReaderOn screenReader;
    TempGame game;
    FifoWatchdog fifo(game.Dir());
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    DemoGame::SetBaseName(slot[FileId::Base], 1, c.baseBytes);
    DemoGame::SetSaveInfo(slot[FileId::SaveInfo], c.saveBytes, 2045, 3, 14, 9, 5);
    game.WriteSlot(1, slot);

    FakePrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Click(Find<QPushButton>(window, "cmdLoad"));
    ASSERT_TRUE(prompter.messages.empty());
    (void)window.grab();

    const QString base = QString::fromUtf8(c.baseShown);
    const QString save = QString::fromUtf8(c.saveShown);
    auto* label1 = Find<QLabel>(window, "Label1");
    auto* lblSave = Find<QLabel>(window, "lblSave");
    EXPECT_EQ(label1->text(), QStringLiteral("Base Name: ") + base);
    EXPECT_EQ(lblSave->text(), QStringLiteral("Save Info:  ") + save + QStringLiteral("  9:05  Apr 14 2045"));
    for (QLabel* label : window.findChildren<QLabel*>())
        ExpectDrawnWhole(label);

    // A screen reader hears the name as it stands.
    auto* base1 = Find<QPushButton>(window, "cmdBase1");
    EXPECT_EQ(base1->accessibleName(), QStringLiteral("Show Base 1: ") + base);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(base1)->text(QAccessible::Name),
              QStringLiteral("Show Base 1: ") + base);

    // The input boxes offer the names as their answers; a typed name is shown as typed.
    const QString typed = QString::fromUtf8(c.typedBase);
    prompter.Answers({typed, QString()});
    ChooseFromMenu(window, "mnuQC", "mnuBaseName");
    ChooseFromMenu(window, "mnuQC", "mnuSaveName");
    ASSERT_EQ(prompter.questions.size(), 2u);
    EXPECT_EQ(prompter.questions[0].defaultText, base);
    EXPECT_EQ(prompter.questions[1].defaultText, save);
    EXPECT_EQ(label1->text(), QStringLiteral("Base Name: ") + typed);
    EXPECT_EQ(base1->accessibleName(), QStringLiteral("Show Base 1: ") + typed);
    (void)window.grab();
    ExpectDrawnWhole(label1);

    EXPECT_EQ(fifo.Readers(), 0) << "a name made the window open a file";
}

INSTANTIATE_TEST_SUITE_P(Hostile, PlainNameTest, testing::Values(
    NameCase{"Bold", "<b>AB</b>", "<b>AB</b>", "<b>AB</b>", "<b>AB</b>", "<b>Kelp</b>"},
    NameCase{"Italic", "<i>Tri</i>X", "<i>Tri</i>X  <u>U</u>", "<i>Tri</i>X", "<i>Tri</i>X  <u>U</u>", "<i>Tri</i>Y"},
    NameCase{"Entities", "&lt;&amp;&#65;", "&lt;b&gt;&nbsp;&quot;", "&lt;&amp;&#65;", "&lt;b&gt;&nbsp;&quot;",
             "&gt;&#x41;"},
    NameCase{"Mnemonics", "A&B &&C", "&Save &x", "A&B &&C", "&Save &x", "&Kelp"},
    NameCase{"ImageOfAFifo", "<img src=f>", "<img src=f><img src=f>", "<img src=f>", "<img src=f><img src=f>",
             "<img src=f>"},
    NameCase{"Controls", "A\x01\tB\x1b" "C\x7f", "S\nT\rU\x02", "A\x01\tB\x1b" "C\x7f", "S\nT\rU\x02", "K\tL\x01M"},
    NameCase{"LongestFields", "<s>Reef&gt;</s>", "<a href=x>Save&amp;</a>Z!", "<s>Reef&gt;</s>",
             "<a href=x>Save&amp;</a>Z!", "<s>Reef&gt;</s"},
    NameCase{"CodePage", "\x80<\x85>", "\xe9<br>\xff", "\xe2\x82\xac<\xe2\x80\xa6>", "\xc3\xa9<br>\xc3\xbf",
             "\xe2\x82\xac<br>"}));

// The standard boxes themselves: a message and a question whose texts, title
// and answer are markup show them as written, and load nothing.
TEST(PlainDialogTest, TheRealBoxesShowMarkupAsWritten)
{
    TempGame game;
    FifoWatchdog fifo(game.Dir());
    const QString text = QStringLiteral("<img src=f> <b>AB</b>\n&lt; A&B\x01 [*]");
    const QString title = QStringLiteral("<i>Tri</i>X [*] &amp;");
    QtPrompter prompter;

    QString seenText, seenTitle;
    Qt::TextFormat seenFormat = Qt::RichText;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        seenText = label->text();
        seenFormat = label->textFormat();
        seenTitle = box->windowHandle()->title();
        ExpectDrawnWhole(label);
        Click(box->button(QMessageBox::Ok));
    });
    prompter.Tell(text, title);
    EXPECT_EQ(seenText, text);
    EXPECT_EQ(seenFormat, Qt::PlainText);
    EXPECT_EQ(seenTitle, title);

    QString seenPrompt, seenDefault;
    seenTitle.clear();
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            seenPrompt = label->text();
            ExpectDrawnWhole(label);
        }
        seenDefault = dialog->findChild<QLineEdit*>()->text();
        seenTitle = dialog->windowHandle()->title();
        // The player adds to the offered answer and presses Return.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("<br>"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const QString answer = prompter.Ask(text, title, QStringLiteral("<b>Tri</b>&amp;"));
    EXPECT_EQ(seenPrompt, text);
    EXPECT_EQ(seenDefault, QStringLiteral("<b>Tri</b>&amp;"));
    EXPECT_EQ(seenTitle, title);
    EXPECT_EQ(answer, QStringLiteral("<b>Tri</b>&amp;<br>"));

    EXPECT_EQ(fifo.Readers(), 0) << "a text made a box open a file";
}

// Tooltips are shown as plain text too, whatever a widget's tip holds.
TEST(PlainToolTipTest, ATipOfMarkupShowsItsCharacters)
{
    TempGame game;
    FifoWatchdog fifo(game.Dir());
    FakePrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* button = Find<QPushButton>(window, "cmdBase1");
    button->setToolTip(QStringLiteral("<img src=f><b>AB</b>\n&lt;"));

    const QPoint at = button->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    QLabel* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            tip = qobject_cast<QLabel*>(widget);
    }
    ASSERT_NE(tip, nullptr);
    // Both lines stand in full: the longer one is the first, every character of it.
    EXPECT_GE(tip->sizeHint().width(), tip->fontMetrics().horizontalAdvance(QStringLiteral("<img src=f><b>AB</b>")));
    EXPECT_EQ(button->toolTip(), QStringLiteral("<img src=f><b>AB</b>\n&lt;"));
    QToolTip::hideText();

    EXPECT_EQ(fifo.Readers(), 0) << "a tooltip made the window open a file";
}

// Every label of both windows shows plain text, those with fixed captions too,
// so that no later change can route a name into one that guesses.
TEST(PlainLabelsTest, EveryLabelOfBothWindowsIsPlain)
{
    TempGame game;
    game.WriteSlot(1);
    FakePrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    Click(Find<QPushButton>(window, "cmdLoad"));
    ChooseFromMenu(window, "mnuView", "mnuDiplom");
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);
    int labels = 0;
    for (QWidget* root : {static_cast<QWidget*>(&window), diplomacy}) {
        for (QLabel* label : root->findChildren<QLabel*>()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
            ++labels;
        }
    }
    EXPECT_GE(labels, 7 + 20);
    Click(Find<QPushButton>(*diplomacy, "Command1"));
}

} // namespace
