// A bare Qt Widgets program showing a main window with the editor's menu bar
// (the same menus, items, check mark, separator and shortcuts) over an empty
// area of the editor's size, up to its first paint.

#include "FirstPaint.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

void AddItems(QMenu* menu, std::initializer_list<std::pair<const char*, QKeySequence>> items)
{
    for (const auto& [caption, shortcut] : items)
        menu->addAction(QString::fromLatin1(caption))->setShortcut(shortcut);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Saved Game Editor"));
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddItems(file, {{"Make Backups", QKeySequence(Qt::CTRL | Qt::Key_U)},
                    {"L&oad", QKeySequence(Qt::CTRL | Qt::Key_L)},
                    {"&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
                    {"E&xit", QKeySequence()}});
    file->actions().first()->setCheckable(true);
    file->actions().first()->setChecked(true);
    AddItems(bar->addMenu(QStringLiteral("&View")), {{"&Diplomacy Editor", QKeySequence(Qt::CTRL | Qt::Key_D)}});
    QMenu* quick = bar->addMenu(QStringLiteral("Quick Change"));
    AddItems(quick, {{"Base Name", {}}, {"Money Amount", {}}, {"Save Name", {}}});
    quick->addSeparator();
    AddItems(quick, {{"Fill UFOPedia", {}}, {"Allow All Production", {}}, {"Allow All Facilities", {}}});
    bar->addAction(QStringLiteral("Abo&ut"));
    // The editor's client area: 14475 by 9960 twips at 15 twips to a pixel.
    auto* client = new QWidget(&window);
    client->setFixedSize(965, 664);
    window.setCentralWidget(client);
    new ExitAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
