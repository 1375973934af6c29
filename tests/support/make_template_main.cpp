// Builds the template database the tests copy, once per run, before the tests start.
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile::remove(testTemplateDatabase());
    try {
        makeTestTemplateDatabase();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
