/*
 * Checks two lookups against tables of cases: from a marker string to a keyboard layout, and from
 * an XKB symbols string with group names to the number of the group holding a layout. A case
 * struct feeds its parameterised test as the parameter, and a lookup that finds nothing is
 * expected to give nullopt, not a default layout. The last test calls the functions that would
 * switch the keyboard.
 */
#include "platform/keyboard_layout.h"

#include <gtest/gtest.h>

namespace {

using keyboard_layout::Layout;

struct MarkerCase {
    const char* marker;
    std::optional<Layout> layout;
};

// GoogleTest finds this overload through the namespace of MarkerCase, so the two must stay
// together. The quotes make the empty marker and the trailing space visible in a failure.
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << '"' << c.marker << '"';
}

class KeyboardMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(KeyboardMarker, ChoosesTheLayoutOfTheWritingLanguage) {
    EXPECT_EQ(keyboard_layout::forMarker(QString::fromUtf8(GetParam().marker)), GetParam().layout);
}

// The match is exact: half of a marker, a lower-case first letter or one trailing space gives
// nullopt, as the empty marker does.
INSTANTIATE_TEST_SUITE_P(Markers, KeyboardMarker,
                         ::testing::Values(MarkerCase{"Arabic_ecreture", Layout::ArabicAlgeria},
                                           MarkerCase{"Francais_ecreture", Layout::FrenchFrance},
                                           MarkerCase{"", std::nullopt}, MarkerCase{"Arabic", std::nullopt},
                                           MarkerCase{"Francais", std::nullopt},
                                           MarkerCase{"arabic_ecreture", std::nullopt},
                                           MarkerCase{"Arabic_ecreture ", std::nullopt}));

// The enumerators' own values are the identifiers, so renumbering them breaks this test.
TEST(KeyboardMarker, LayoutsCarryTheWindowsLanguageIdentifiers) {
    EXPECT_EQ(static_cast<unsigned>(Layout::ArabicAlgeria), 0x1401u);
    EXPECT_EQ(static_cast<unsigned>(Layout::FrenchFrance), 0x040Cu);
}

struct GroupCase {
    const char* symbols;
    QStringList names;
    Layout layout;
    std::optional<int> group;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << '"' << c.symbols << '"' << c.names.join(',').toStdString();
}

class XkbGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(XkbGroup, FindsTheGroupOfTheLayout) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(keyboard_layout::xkbGroupOf(c.layout, QString::fromLatin1(c.symbols), c.names), c.group);
}

// Groups count from zero but the suffixes in the symbols count from one: "ara:2" is group 1, and
// "fr" without a suffix is group 0. A variant in parentheses does not hide the layout, so
// "fr(azerty):3" is group 2. With empty symbols the place in the names decides.
INSTANTIATE_TEST_SUITE_P(
    Keyboards, XkbGroup,
    ::testing::Values(GroupCase{"pc+fr+ara:2+inet(evdev)", {}, Layout::ArabicAlgeria, 1},
                      GroupCase{"pc+fr+ara:2+inet(evdev)", {}, Layout::FrenchFrance, 0},
                      GroupCase{"pc+us+ara:2+fr(azerty):3+inet(evdev)", {}, Layout::FrenchFrance, 2},
                      GroupCase{"pc+us+inet(evdev)", {"English (US)"}, Layout::ArabicAlgeria, std::nullopt},
                      GroupCase{"", {"English (US)", "Arabic", "French"}, Layout::ArabicAlgeria, 1},
                      GroupCase{"", {"English (US)", "Arabic", "French"}, Layout::FrenchFrance, 2}));

TEST(KeyboardLayout, WithoutAWindowSystemNothingChanges) {
    // Tests run offscreen: there is no keyboard to switch, and asking must not fail.
    EXPECT_FALSE(keyboard_layout::activate(Layout::ArabicAlgeria));
    keyboard_layout::activateForMarker(QStringLiteral("Francais_ecreture"));
}

} // namespace
