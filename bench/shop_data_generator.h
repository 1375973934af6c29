#pragma once

#include <QString>
#include <functional>

// Years of a shop's books, made up but shaped like real ones: tiers with French and Arabic names in
// upper case, families, one supplier in ten, due dates, credits and payments over five years ending
// today (the oldest tiers buy most), observations, remarks, and one action-log row per change.
struct ShopDataSize {
    int tiers = 0;
    int entries = 0;
    static ShopDataSize small() { return {2000, 50000}; }
    static ShopDataSize large() { return {100000, 2000000}; }
    static ShopDataSize extraLarge() { return {200000, 4000000}; }
};

struct ShopDataProgress {
    int tiers = 0;
    int entries = 0;
    int logRows = 0;
    QString stage;
};

// Creates `file` with the creation command and fills it. Rows are written in date order, so keys
// ascend with dates, as in a shop's own database. Same size, same rows (fixed seed), except that the
// dates follow today. Throws fb::Error.
void generateShopData(const QString& file, const QString& adminPassword, const ShopDataSize& size,
                      const std::function<void(const ShopDataProgress&)>& progress);
