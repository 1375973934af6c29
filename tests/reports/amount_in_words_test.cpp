/*
 * Checks the wording of amounts in French and Arabic against a table of expected texts. One test
 * runs each amount of the table through amountInWords in both languages; the other calls
 * arabicNumberWords directly, without a currency, for counts of thousands, millions and milliards
 * beyond the table.
 */
#include "reports/amount_in_words.h"
#include "reports/arabic_number_words.h"

#include <gtest/gtest.h>

namespace {

// Each amount as a person writes it on a receipt, in both languages, written out by hand.
struct Written {
    double amount;
    const char* french;
    const char* arabic;
};

// The amounts sit where the wording changes. In French, "quatre-vingts" and "deux cents" lose
// their s when a number follows, as in 250.5, and "de" comes after a million only when nothing
// stands between it and "dinars": 1000000 has it, 3500000 does not. In Arabic the word for
// thousand changes form between 2000, 3000, 11000 and 100000. Zero dinars are written for 0 but
// left out for 0.50.
const Written kAmounts[] = {
    {0.50, "cinquante centimes", "خمسون سنتيم"},
    {0, "zéro dinar", "صفر دينار جزائري"},
    {1, "un dinar", "واحد دينار جزائري"},
    {2, "deux dinars", "اثنان دينار جزائري"},
    {3, "trois dinars", "ثلاثة دينار جزائري"},
    {10, "dix dinars", "عشرة دينار جزائري"},
    {11, "onze dinars", "أحد عشر دينار جزائري"},
    {12, "douze dinars", "اثنا عشر دينار جزائري"},
    {21, "vingt et un dinars", "واحد وعشرون دينار جزائري"},
    {71, "soixante et onze dinars", "واحد وسبعون دينار جزائري"},
    {80, "quatre-vingts dinars", "ثمانون دينار جزائري"},
    {100, "cent dinars", "مائة دينار جزائري"},
    {101, "cent un dinars", "مائة وواحد دينار جزائري"},
    {200, "deux cents dinars", "مائتان دينار جزائري"},
    {250.5, "deux cent cinquante dinars et cinquante centimes", "مائتان وخمسون دينار جزائري وخمسون سنتيم"},
    {300, "trois cents dinars", "ثلاثمائة دينار جزائري"},
    {500, "cinq cents dinars", "خمسمائة دينار جزائري"},
    {1000, "mille dinars", "ألف دينار جزائري"},
    {1001, "mille un dinars", "ألف وواحد دينار جزائري"},
    {1500, "mille cinq cents dinars", "ألف وخمسمائة دينار جزائري"},
    {2000, "deux mille dinars", "ألفان دينار جزائري"},
    {2222.25, "deux mille deux cent vingt-deux dinars et vingt-cinq centimes",
     "ألفان ومائتان واثنان وعشرون دينار جزائري وخمسة وعشرون سنتيم"},
    {3000, "trois mille dinars", "ثلاثة آلاف دينار جزائري"},
    {10000, "dix mille dinars", "عشرة آلاف دينار جزائري"},
    {11000, "onze mille dinars", "أحد عشر ألفا دينار جزائري"},
    {12345.67, "douze mille trois cent quarante-cinq dinars et soixante-sept centimes",
     "اثنا عشر ألفا وثلاثمائة وخمسة وأربعون دينار جزائري وسبعة وستون سنتيم"},
    {100000, "cent mille dinars", "مائة ألف دينار جزائري"},
    {103000, "cent trois mille dinars", "مائة وثلاثة آلاف دينار جزائري"},
    {200000, "deux cent mille dinars", "مائتا ألف دينار جزائري"},
    {999999, "neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf dinars",
     "تسعمائة وتسعة وتسعون ألفا وتسعمائة وتسعة وتسعون دينار جزائري"},
    {1000000, "un million de dinars", "مليون دينار جزائري"},
    {1011595.17, "un million onze mille cinq cent quatre-vingt-quinze dinars et dix-sept centimes",
     "مليون وأحد عشر ألفا وخمسمائة وخمسة وتسعون دينار جزائري وسبعة عشر سنتيم"},
    {2000000, "deux millions de dinars", "مليونان دينار جزائري"},
    {3500000, "trois millions cinq cent mille dinars", "ثلاثة ملايين وخمسمائة ألف دينار جزائري"},
    {1.01, "un dinar et un centime", "واحد دينار جزائري وواحد سنتيم"},
    {-1500, "moins mille cinq cents dinars", "ناقص ألف وخمسمائة دينار جزائري"},
};

TEST(AmountInWords, EveryAmountReadsAsOnAReceiptInBothLanguages) {
    for (const Written& w : kAmounts) {
        // Names the amount in a failure message, since both languages are compared in the same
        // pass.
        SCOPED_TRACE(w.amount);
        // Compared as UTF-8 text, so accents, spaces and hyphens must match exactly.
        EXPECT_EQ(amountInWords(w.amount, Language::French).toStdString(), w.french);
        EXPECT_EQ(amountInWords(w.amount, Language::Arabic).toStdString(), w.arabic);
    }
}

TEST(AmountInWords, ArabicLargeCountsAgreeWithTheirNumber) {
    // The last part of a count decides the form: 102'000 reads as a hundred and "two thousand" in
    // the dual, and 200'000'000 drops the final letter of "two hundred" before "million".
    // 5'000'000'000'000 is read as five thousand milliards, without a larger unit.
    const std::pair<qint64, const char*> cases[] = {
        {2'000'000'000, "ملياران"}, {11'000'000, "أحد عشر مليونا"},         {200'000'000, "مائتا مليون"},
        {102'000, "مائة وألفان"},   {5'000'000'000'000, "خمسة آلاف مليار"},
    };
    for (const auto& [number, words] : cases)
        EXPECT_EQ(arabicNumberWords(number).toStdString(), words) << number;
}

} // namespace
