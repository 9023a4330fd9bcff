// Build step: writes the Excel import templates into <program folder>/模板文件.
// They are program files, so every build writes them afresh.

#include <QCoreApplication>
#include <cstdio>

#include "import_templates.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jxc_maketemplates <program folder>\n");
        return 2;
    }
    QString error;
    if (!jxc::WriteImportTemplates(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
