#pragma once

#include <QLabel>
#include <QString>

class QWidget;

// Names from the game's files and typed answers are data, never markup: a
// save called "<b>AB</b>" shows those nine characters, and no text makes a
// window load an image or follow a link. Every window shows text through these.

// A label that always shows its text as it is: no rich text, so no links and
// no images. An '&' is drawn as an '&' unless the label has a buddy, and no
// label that shows a name has one.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    PlainLabel(const QString& text, QWidget* parent);
};

// A caption for a button or a frame: every '&' doubled, so that the caption
// shows it and grabs no Alt shortcut with the character after it.
[[nodiscard]] QString PlainCaption(QString text);

// A window title: the toolkit takes "[*]" in a title as the place of the
// modified mark and drops it; doubled, it shows as written.
[[nodiscard]] QString PlainWindowTitle(const QString& title);

// The toolkit guesses from a tooltip's text whether it is markup. Once called,
// every tooltip of the program is shown as plain text, line breaks and blanks kept.
void ShowToolTipsAsPlainText();
