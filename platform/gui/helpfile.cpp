// The help document's place, relative to the executable that runs.
#include "platform/gui/helpfile.h"
#include "platform/gui/qtwindow_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#ifndef PELIX_SOURCE_HELP_DIR
// An empty name means there is no source tree to search, and the last candidate is left out.
#define PELIX_SOURCE_HELP_DIR ""
#endif

// Collects candidate paths in order of preference and returns the first that is a regular,
// readable file.
CString AfxFindHelpDocument() {
    QStringList candidates;
    // Without an application object the folder stays empty, so only the source tree is tried.
    const QString appDir = QCoreApplication::instance() != nullptr
                               ? QCoreApplication::applicationDirPath()
                               : QString();
    if (!appDir.isEmpty()) {
        candidates << appDir + QStringLiteral("/help/index.html")
                   << appDir + QStringLiteral("/../share/pelix/help/index.html")
                   << appDir + QStringLiteral("/docs/help/index.html");
    }
    const QString sourceDir = QString::fromUtf8(PELIX_SOURCE_HELP_DIR);
    if (!sourceDir.isEmpty()) {
        candidates << sourceDir + QStringLiteral("/index.html");
    }
    for (const QString& path : candidates) {
        QFileInfo info(path);
        if (info.isFile() && info.isReadable()) {
            // Cleaning folds the "..": /opt/bin/../share/pelix/help/index.html is returned as
            // /opt/share/pelix/help/index.html.
            return AfxFromQString(QDir::cleanPath(info.absoluteFilePath()));
        }
    }
    return CString();
}
