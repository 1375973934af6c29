// Makes a shop-scale ledger database for the benchmarks.
//   ledger_generate S|L|XL OUTPUT_FILE
// S: 2,000 tiers and 50,000 entries; L: 100,000 tiers and 2,000,000 entries; XL: 200,000 tiers and
// 4,000,000 entries, shaped as L. The ADMIN password is
// LEDGER_ADMIN_PASSWORD, or "BENCH" when it is not set. The file must not exist.
#include "bench/shop_data_generator.h"
#include "platform/firebird/fb_error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <map>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const std::map<QString, ShopDataSize> sizes{{QStringLiteral("S"), ShopDataSize::small()},
                                                {QStringLiteral("L"), ShopDataSize::large()},
                                                {QStringLiteral("XL"), ShopDataSize::extraLarge()}};
    if (args.size() != 2 || !sizes.contains(args[0])) {
        std::fprintf(stderr, "usage: ledger_generate S|L|XL OUTPUT_FILE\n");
        return 2;
    }
    const ShopDataSize size = sizes.at(args[0]);
    QString admin = qEnvironmentVariable("LEDGER_ADMIN_PASSWORD");
    if (admin.isEmpty())
        admin = QStringLiteral("BENCH");
    QElapsedTimer clock;
    clock.start();
    try {
        generateShopData(args[1], admin, size, [&](const ShopDataProgress& p) {
            std::fprintf(stderr, "\r%s: tiers %d/%d, entries %d/%d, log rows %d, %.0f s   ",
                         qPrintable(p.stage), p.tiers, size.tiers, p.entries, size.entries, p.logRows,
                         clock.elapsed() / 1000.0);
            std::fflush(stderr);
        });
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "\n%s\n", qPrintable(e.text()));
        return 1;
    }
    std::fprintf(stderr, "\ndone in %.0f s: %s\n", clock.elapsed() / 1000.0, qPrintable(args[1]));
    return 0;
}
