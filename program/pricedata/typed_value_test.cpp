/*
 * Feeds accepted and refused texts to the typed-value functions, compares the complete Dutch
 * messages and checks that a refused text leaves the caller's variable as it was.
 */
#include "typed_value.h"

#include "strings_messages.h"

#include <gtest/gtest.h>

TEST(TypedValue, DatesAreTakenOnlyAsTheDayTheyName)
{
    ZDate date;
    EXPECT_EQ(typed_value::Date(res_ids::IDS_FIELD_DATE, "20020228", &date), "");
    EXPECT_EQ(date.Format(), "20020228");
    // Days that do not exist, wrong lengths, separators and an empty text are refused, and so is
    // 19950101, although it is well formed.
    for (const char* refused : {"20020231", "20021301", "2002022", "200202281", "2002-2-8", "", "19950101"}) {
        ZDate kept = date;
        EXPECT_EQ(typed_value::Date(res_ids::IDS_FIELD_DATE, refused, &kept),
                  std::string("Datum: \"") + refused + "\" is geen bestaande datum in de vorm jjjjmmdd.");
        EXPECT_EQ(kept, date) << refused;
    }
}

TEST(TypedValue, AmountsOutsideTheirRangeOrWithOtherCharactersAreRefused)
{
    int cents = -1;
    EXPECT_EQ(typed_value::Cents(res_ids::IDS_FIELD_COSTS, "12,345", &cents), "");
    EXPECT_EQ(cents, 1235);
    // The upper bound itself is accepted, and its 2,000,000,000 cents still fit a 32-bit int.
    EXPECT_EQ(typed_value::Cents(res_ids::IDS_FIELD_COSTS, "20000000", &cents), "");
    EXPECT_EQ(cents, 2'000'000'000);
    for (const char* refused : {"99999999999", "1e300", "20000000.01", "-1", "5 euro"}) {
        // Set again for each text, so that a stray write shows.
        cents = 7;
        EXPECT_EQ(typed_value::Cents(res_ids::IDS_FIELD_COSTS, refused, &cents),
                  std::string("Kosten: \"") + refused + "\" is geen getal van 0 tot en met 20000000.");
        EXPECT_EQ(cents, 7) << refused;
    }
    double factor = 0;
    EXPECT_NE(typed_value::Number(res_ids::IDS_FIELD_FACTOR, "0.5", 1, 10, &factor), "");
    EXPECT_EQ(typed_value::Number(res_ids::IDS_FIELD_FACTOR, "2", 1, 10, &factor), "");
    EXPECT_EQ(factor, 2);
}
