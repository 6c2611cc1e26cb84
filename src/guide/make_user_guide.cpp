// make_user_guide: turns the README's user guide into the HTML page that the
// program opens for help (F1) and installs beside itself.
//
//   make_user_guide README.md OUTPUT_FOLDER
//
// Writes OUTPUT_FOLDER/index.html (the README's title and introduction, then
// its "User guide" chapter) and copies the pictures the guide shows into
// OUTPUT_FOLDER/images/. A picture that is missing fails the build, so the
// guide never ships with holes in it. Qt's own Markdown reader does the
// conversion: nothing outside the build's packages is needed.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

namespace {

const QString GuideChapter = QStringLiteral("## User guide");
const QString PictureFolder = QStringLiteral("docs/images/");

bool IsChapterHeading(const QString& line) {
    return line.startsWith(QLatin1String("## "));
}

// The lines before the first chapter, then the guide's chapter up to the
// next one. Lines inside code blocks are never headings.
QString GuideMarkdown(const QString& readme) {
    QStringList kept;
    bool inCode = false;
    enum { Introduction, Skipping, Guide, Done } part = Introduction;
    for (const QString& line : readme.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("```")))
            inCode = !inCode;
        else if (!inCode && IsChapterHeading(line)) {
            if (line.trimmed() == GuideChapter)
                part = Guide;
            else if (part == Guide)
                part = Done;
            else if (part == Introduction)
                part = Skipping;
        }
        if (part == Introduction || part == Guide)
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

// The README's pictures, relative to the repository, become pictures beside
// the page.
QStringList MovePictures(QString& markdown) {
    static const QRegularExpression picture(QStringLiteral(R"(\]\()") +
                                            QRegularExpression::escape(PictureFolder) +
                                            QStringLiteral(R"(([^)\s]+)\))"));
    QStringList names;
    for (const QRegularExpressionMatch& match : picture.globalMatch(markdown))
        if (!names.contains(match.captured(1)))
            names << match.captured(1);
    markdown.replace(picture, QStringLiteral("](images/\\1)"));
    return names;
}

// Qt writes the page in the program's small window font; a browser reads it
// better in its own, with the pictures no wider than the window.
QString PageHtml(const QString& markdown) {
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    QString html = document.toHtml();
    html.replace(QRegularExpression(QStringLiteral(R"(<body style="[^"]*">)")), QStringLiteral("<body>"));
    html.replace(QStringLiteral("</style>"),
                 QStringLiteral(
                     "body { font-family: sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em; }\n"
                     "img { max-width: 100%; height: auto; }\n"
                     "table { border-collapse: collapse; }\n"
                     "</style><title>User guide</title>"));
    return html;
}

bool Fail(const QString& message) {
    std::fprintf(stderr, "make_user_guide: %s\n", qPrintable(message));
    return false;
}

bool MakeGuide(const QString& readmeFile, const QString& outputFolder) {
    QFile readme(readmeFile);
    if (!readme.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(readmeFile, readme.errorString()));
    QString markdown = GuideMarkdown(QString::fromUtf8(readme.readAll()));
    if (!markdown.contains(GuideChapter))
        return Fail(QStringLiteral("%1 has no chapter \"%2\"").arg(readmeFile, GuideChapter.mid(3)));
    const QStringList pictures = MovePictures(markdown);

    const QDir source = QFileInfo(readmeFile).absoluteDir();
    const QDir output(outputFolder);
    if (!output.mkpath(QStringLiteral("images")))
        return Fail(QStringLiteral("cannot create %1/images").arg(outputFolder));
    for (const QString& name : pictures) {
        const QString from = source.filePath(PictureFolder + name);
        const QString to = output.filePath(QStringLiteral("images/") + name);
        QFile::remove(to);
        if (!QFile::copy(from, to))
            return Fail(QStringLiteral("the guide shows %1, which cannot be copied to %2").arg(from, to));
    }
    // Pictures the guide no longer shows do not stay behind.
    for (const QString& name : QDir(output.filePath(QStringLiteral("images"))).entryList(QDir::Files))
        if (!pictures.contains(name))
            QFile::remove(output.filePath(QStringLiteral("images/") + name));

    QFile page(output.filePath(QStringLiteral("index.html")));
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        page.write(PageHtml(markdown).toUtf8()) < 0 || !page.flush())
        return Fail(QStringLiteral("cannot write %1: %2").arg(page.fileName(), page.errorString()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Run by the build, where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: make_user_guide README.md OUTPUT_FOLDER\n");
        return 2;
    }
    return MakeGuide(arguments.at(1), arguments.at(2)) ? EXIT_SUCCESS : EXIT_FAILURE;
}
