#pragma once

// A main window with the editor's menu bar (the same menus, items, check
// mark, separator and shortcuts) over an empty area of the editor's size, and
// nothing else: what the start-up and the peak memory are compared with.

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <initializer_list>
#include <utility>

inline void AddBareItems(QMenu* menu, std::initializer_list<std::pair<const char*, QKeySequence>> items)
{
    for (const auto& [caption, shortcut] : items)
        menu->addAction(QString::fromLatin1(caption))->setShortcut(shortcut);
}

inline void BuildBareWindow(QMainWindow& window)
{
    window.setWindowTitle(QStringLiteral("Saved Game Editor"));
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddBareItems(file, {{"Make Backups", QKeySequence(Qt::CTRL | Qt::Key_U)},
                        {"L&oad", QKeySequence(Qt::CTRL | Qt::Key_L)},
                        {"&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
                        {"E&xit", QKeySequence()}});
    file->actions().first()->setCheckable(true);
    file->actions().first()->setChecked(true);
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    AddBareItems(view, {{"&Diplomacy Editor", QKeySequence(Qt::CTRL | Qt::Key_D)}});
    view->addSeparator();
    AddBareItems(view, {{"Base &Stores...", QKeySequence(Qt::CTRL | Qt::Key_T)},
                        {"&Aquanauts...", QKeySequence(Qt::CTRL | Qt::Key_R)},
                        {"Su&bs...", QKeySequence(Qt::CTRL | Qt::Key_B)}});
    QMenu* quick = bar->addMenu(QStringLiteral("Quick Change"));
    AddBareItems(quick, {{"Base Name", {}}, {"Money Amount", {}}, {"Save Name", {}}});
    quick->addSeparator();
    AddBareItems(quick, {{"Fill UFOPedia", {}}, {"Allow All Production", {}}, {"Allow All Facilities", {}}});
    bar->addAction(QStringLiteral("Abo&ut"));
    // The editor's client area: 14475 by 9960 twips at 15 twips to a pixel.
    auto* client = new QWidget(&window);
    client->setFixedSize(965, 664);
    window.setCentralWidget(client);
}
