#include "app/opening_failure.h"
#include "platform/localizer.h"

#include <gtest/gtest.h>

namespace {

// A client library that does not load is to be replaced by this system's own: its name and where
// it comes from, in French and in Arabic.
TEST(ClientLibraryMessage, NamesThisSystemsClientLibraryInBothLanguages) {
#ifdef Q_OS_WIN
    const QString library = QStringLiteral("fbclient.dll");
    const QString localFile = QStringLiteral("data\\KORVAL.ORL");
#else
    const QString library = QStringLiteral("libfbclient.so.2");
    const QString localFile = QStringLiteral("data/KORVAL.ORL");
#endif
    const opening_failure::Diagnosis diagnosis{opening_failure::Problem::ClientLibrary,
                                               {QStringLiteral("C:\\دفتر\\Fbclient.dll")}};
    for (const Language language : {Language::French, Language::Arabic}) {
        const Localizer localizer(language);
        const QString text = opening_failure::message(diagnosis, localizer);
        EXPECT_TRUE(text.contains(library)) << text.toStdString();
        EXPECT_TRUE(text.contains(localFile)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("دفتر"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("bibliothèque")), language == Language::French)
            << text.toStdString();
    }
    EXPECT_TRUE(Localizer(Language::Arabic)
                    .hasTranslation(opening_failure::kContext,
                                    opening_failure::frenchText(opening_failure::Problem::ClientLibrary)));
}

} // namespace
