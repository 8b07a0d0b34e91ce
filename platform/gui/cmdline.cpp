// The command line, read with Qt's parser before the application object of
// Qt exists, so that --help and --version need no display. Only when one of
// them (or an error) ends the program is a QCoreApplication made, for the
// parser's texts and the help document's place.
#include "platform/gui/cmdline.h"
#include "platform/core/resources.h"
#include "platform/gui/helpfile.h"
#include "platform/gui/qtwindow_p.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

LPCSTR VersionValue(LPCSTR name) {
    const AFX_RC_TABLES* tables = AfxGetResourceTables();
    if (tables == nullptr || tables->version == nullptr)
        return nullptr;
    const AFX_RC_VERSION& version = *tables->version;
    for (int i = 0; i < version.count; ++i) {
        if (std::strcmp(version.values[i].name, name) == 0)
            return version.values[i].value;
    }
    return nullptr;
}

void Print(FILE* out, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
    std::fflush(out);
}

} // namespace

CString AfxGetVersionText() {
    LPCSTR product = VersionValue("ProductName");
    LPCSTR version = VersionValue("ProductVersion");
    if (version == nullptr || *version == '\0')
        return CString();
    CString text = product != nullptr && *product != '\0' ? CString(product) : CString("pelix");
    text += " ";
    text += version;
    return text;
}

AfxProgramArguments AfxParseProgramArguments(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        args << QStringLiteral("pelix");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Pelix, a newsreader: shows the newsgroups of a subscription file\n"
                       "(newsrc) as a tree, with article lists and article views."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The subscription file to read instead of newsrc in the current folder. "
                       "Without it, and when newsrc cannot be opened, a built-in list of "
                       "groups is shown."),
        QStringLiteral("[FILE]"));

    AfxProgramArguments result;
    const bool bParsed = parser.parse(args);
    const bool bTooMany = bParsed && parser.positionalArguments().size() > 1;
    if (bParsed && !bTooMany && !parser.isSet(help) && !parser.isSet(version)) {
        if (!parser.positionalArguments().isEmpty())
            result.strFile =
                CString(QFile::encodeName(parser.positionalArguments().first()).constData());
        return result;
    }

    // The texts need the application's name and folder: a core application,
    // which needs no display, for as long as it takes to print them. It is
    // given the program's bare name, which the usage line shows (Qt finds
    // the executable's folder by itself).
    QByteArray name = argc > 0 ? QByteArray(argv[0]) : QByteArray("pelix");
    name = name.mid(name.lastIndexOf('/') + 1);
    int nArgc = 1;
    char* argv0[] = {name.data(), nullptr};
    std::optional<QCoreApplication> core;
    if (QCoreApplication::instance() == nullptr)
        core.emplace(nArgc, argv0);
    if (!bParsed || bTooMany) {
        const QString why =
            bParsed ? QStringLiteral("only one FILE may be given") : parser.errorText();
        Print(stderr, QString::fromLocal8Bit(name) + QStringLiteral(": ") + why +
                          QStringLiteral("\n\n") + parser.helpText());
        result.nExitCode = 2;
    } else if (parser.isSet(help)) {
        QString text = parser.helpText();
        const CString document = AfxFindHelpDocument();
        if (!document.IsEmpty())
            text += QStringLiteral("\nThe user's guide: ") + AfxToQString(document) +
                    QStringLiteral("\n");
        Print(stdout, text);
        result.nExitCode = 0;
    } else {
        const CString text = AfxGetVersionText();
        Print(stdout, (text.IsEmpty() ? QStringLiteral("pelix") : AfxToQString(text)) +
                          QStringLiteral("\n"));
        result.nExitCode = 0;
    }
    return result;
}
