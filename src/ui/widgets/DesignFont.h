#pragma once

#include <QFont>
#include <QString>

// The two faces the windows were designed in. "Terminal" falls back to the
// system's monospace face and "MS Sans Serif" to the default sans face when
// the machine does not have them.
inline const QString TerminalFace = QStringLiteral("Terminal");
inline const QString SansSerifFace = QStringLiteral("MS Sans Serif");

[[nodiscard]] QFont DesignFont(const QString& face, double pointSize, bool bold = false, bool underline = false);
