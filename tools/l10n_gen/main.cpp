// l10n_gen --out DIR GROUP_DIR...: checks the text tables of each group and writes the classes.
#include "cpp_writer.h"
#include "text_tables.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    QString outDir;
    QStringList groups;
    // A later --out replaces an earlier one. A trailing --out without a value falls through to the
    // groups, and with no folder set the run ends in the usage message.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--out") && i + 1 < args.size())
            outDir = args.at(++i);
        else
            groups.append(args.at(i));
    }
    if (outDir.isEmpty()) {
        err << "usage: l10n_gen --out DIR GROUP_DIR...\n";
        return 2;
    }
    const LoadResult loaded = loadTextTables(groups);
    // Warnings are printed but do not change the exit code.
    for (const QString &w : loaded.warnings)
        err << w << '\n';
    for (const QString &e : loaded.errors)
        err << e << '\n';
    // Stops before anything is written, so faulty tables leave existing output untouched. Exit
    // code 2 is kept for wrong usage.
    if (!loaded.errors.isEmpty()) {
        err << "l10n_gen: " << loaded.errors.size() << " error(s) in the text tables\n";
        return 1;
    }
    const QStringList writeErrors = writeLocalizations(loaded.tables, outDir);
    for (const QString &e : writeErrors)
        err << e << '\n';
    return writeErrors.isEmpty() ? 0 : 1;
}
