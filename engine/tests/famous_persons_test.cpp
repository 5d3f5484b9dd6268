// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "destiny_numbers.h"
#include "fortune.h"
#include "text_lines.h"

namespace fortune {
namespace {

using testing::FilledNumbers;
using testing::SectionLines;
using testing::SplitOn;
using testing::Utf8;

// Holds a table of well-known persons and checks it against both the digit arithmetic and the
// prose of the readings. One test feeds each birth date to SumDigits and expects the listed
// number. The other two use NamesOnLine to take the names off a reading's men's or women's line
// and compare in both directions: from the table to the lines, and from the lines back to the
// table. A name therefore has to be added, removed or respelled in the table and the reading text
// together.
enum class Sex { Man, Woman };

// The name is compared code unit by code unit with the reading, so even a different middle dot
// makes it another person. The number is the expected result, stated by hand so that SumDigits has
// something independent to be checked against.
struct FamousPerson {
    std::u16string_view name;
    std::u16string_view birthDate;
    DestinyNumber number;
    Sex sex;
};

// Every person named in the readings, with the publicly documented birth date.
constexpr std::array FamousPersons = std::to_array<FamousPerson>({
    {u"ナポレオン・ボナパルト", u"1769/08/15", 1, Sex::Man},
    {u"スティーブ・ジョブズ", u"1955/02/24", 1, Sex::Man},
    {u"ウォルト・ディズニー", u"1901/12/05", 1, Sex::Man},
    {u"黒澤明", u"1910/03/23", 1, Sex::Man},
    {u"矢沢永吉", u"1949/09/14", 1, Sex::Man},
    {u"フローレンス・ナイチンゲール", u"1820/05/12", 1, Sex::Woman},
    {u"ソフィア・ローレン", u"1934/09/20", 1, Sex::Woman},
    {u"レディー・ガガ", u"1986/03/28", 1, Sex::Woman},
    {u"草間彌生", u"1929/03/22", 1, Sex::Woman},
    {u"浜崎あゆみ", u"1978/10/02", 1, Sex::Woman},
    {u"ハンス・クリスチャン・アンデルセン", u"1805/04/02", 2, Sex::Man},
    {u"クロード・モネ", u"1840/11/14", 2, Sex::Man},
    {u"ディエゴ・マラドーナ", u"1960/10/30", 2, Sex::Man},
    {u"藤子・F・不二雄", u"1933/12/01", 2, Sex::Man},
    {u"植村直己", u"1941/02/12", 2, Sex::Man},
    {u"マーガレット・ミッチェル", u"1900/11/08", 2, Sex::Woman},
    {u"ジュリー・アンドリュース", u"1935/10/01", 2, Sex::Woman},
    {u"ローザ・パークス", u"1913/02/04", 2, Sex::Woman},
    {u"カレン・カーペンター", u"1950/03/02", 2, Sex::Woman},
    {u"和田アキ子", u"1950/04/10", 2, Sex::Woman},
    {u"サルバドール・ダリ", u"1904/05/11", 3, Sex::Man},
    {u"デヴィッド・ボウイ", u"1947/01/08", 3, Sex::Man},
    {u"クリスティアーノ・ロナウド", u"1985/02/05", 3, Sex::Man},
    {u"宮崎駿", u"1941/01/05", 3, Sex::Man},
    {u"石原裕次郎", u"1934/12/28", 3, Sex::Man},
    {u"ジェーン・オースティン", u"1775/12/16", 3, Sex::Woman},
    {u"オードリー・ヘプバーン", u"1929/05/04", 3, Sex::Woman},
    {u"セリーヌ・ディオン", u"1968/03/30", 3, Sex::Woman},
    {u"松任谷由実", u"1954/01/19", 3, Sex::Woman},
    {u"天海祐希", u"1967/08/08", 3, Sex::Woman},
    {u"ビル・ゲイツ", u"1955/10/28", 4, Sex::Man},
    {u"ポール・マッカートニー", u"1942/06/18", 4, Sex::Man},
    {u"キアヌ・リーブス", u"1964/09/02", 4, Sex::Man},
    {u"北野武", u"1947/01/18", 4, Sex::Man},
    {u"山中伸弥", u"1962/09/04", 4, Sex::Man},
    {u"マリー・キュリー", u"1867/11/07", 4, Sex::Woman},
    {u"オプラ・ウィンフリー", u"1954/01/29", 4, Sex::Woman},
    {u"ニコール・キッドマン", u"1967/06/20", 4, Sex::Woman},
    {u"松たか子", u"1977/06/10", 4, Sex::Woman},
    {u"澤穂希", u"1978/09/06", 4, Sex::Woman},
    {u"チャールズ・ダーウィン", u"1809/02/12", 5, Sex::Man},
    {u"フィンセント・ファン・ゴッホ", u"1853/03/30", 5, Sex::Man},
    {u"スティーヴン・スピルバーグ", u"1946/12/18", 5, Sex::Man},
    {u"長嶋茂雄", u"1936/02/20", 5, Sex::Man},
    {u"孫正義", u"1957/08/11", 5, Sex::Man},
    {u"ヘレン・ケラー", u"1880/06/27", 5, Sex::Woman},
    {u"アンジェリーナ・ジョリー", u"1975/06/04", 5, Sex::Woman},
    {u"ビヨンセ", u"1981/09/04", 5, Sex::Woman},
    {u"宇多田ヒカル", u"1983/01/19", 5, Sex::Woman},
    {u"綾瀬はるか", u"1985/03/24", 5, Sex::Woman},
    {u"アルベルト・アインシュタイン", u"1879/03/14", 6, Sex::Man},
    {u"トーマス・エジソン", u"1847/02/11", 6, Sex::Man},
    {u"ジョン・レノン", u"1940/10/09", 6, Sex::Man},
    {u"野口英世", u"1876/11/09", 6, Sex::Man},
    {u"松下幸之助", u"1894/11/27", 6, Sex::Man},
    {u"アガサ・クリスティ", u"1890/09/15", 6, Sex::Woman},
    {u"メリル・ストリープ", u"1949/06/22", 6, Sex::Woman},
    {u"黒柳徹子", u"1933/08/09", 6, Sex::Woman},
    {u"山口百恵", u"1959/01/17", 6, Sex::Woman},
    {u"中島みゆき", u"1952/02/23", 6, Sex::Woman},
    {u"スティーヴン・ホーキング", u"1942/01/08", 7, Sex::Man},
    {u"ブルース・リー", u"1940/11/27", 7, Sex::Man},
    {u"フレディ・マーキュリー", u"1946/09/05", 7, Sex::Man},
    {u"手塚治虫", u"1928/11/03", 7, Sex::Man},
    {u"イチロー", u"1973/10/22", 7, Sex::Man},
    {u"マリリン・モンロー", u"1926/06/01", 7, Sex::Woman},
    {u"ダイアナ妃", u"1961/07/01", 7, Sex::Woman},
    {u"テイラー・スウィフト", u"1989/12/13", 7, Sex::Woman},
    {u"与謝野晶子", u"1878/12/07", 7, Sex::Woman},
    {u"新垣結衣", u"1988/06/11", 7, Sex::Woman},
    {u"パブロ・ピカソ", u"1881/10/25", 8, Sex::Man},
    {u"ネルソン・マンデラ", u"1918/07/18", 8, Sex::Man},
    {u"ロジャー・フェデラー", u"1981/08/08", 8, Sex::Man},
    {u"本田宗一郎", u"1906/11/17", 8, Sex::Man},
    {u"大谷翔平", u"1994/07/05", 8, Sex::Man},
    {u"エリザベス・テイラー", u"1932/02/27", 8, Sex::Woman},
    {u"イングリッド・バーグマン", u"1915/08/29", 8, Sex::Woman},
    {u"吉永小百合", u"1945/03/13", 8, Sex::Woman},
    {u"緒方貞子", u"1927/09/16", 8, Sex::Woman},
    {u"浅田真央", u"1990/09/25", 8, Sex::Woman},
    {u"マハトマ・ガンジー", u"1869/10/02", 9, Sex::Man},
    {u"アルベルト・シュヴァイツァー", u"1875/01/14", 9, Sex::Man},
    {u"エルヴィス・プレスリー", u"1935/01/08", 9, Sex::Man},
    {u"村上春樹", u"1949/01/12", 9, Sex::Man},
    {u"遠藤周作", u"1923/03/27", 9, Sex::Man},
    {u"ヴァージニア・ウルフ", u"1882/01/25", 9, Sex::Woman},
    {u"ホイットニー・ヒューストン", u"1963/08/09", 9, Sex::Woman},
    {u"アデル", u"1988/05/05", 9, Sex::Woman},
    {u"美空ひばり", u"1937/05/29", 9, Sex::Woman},
    {u"オノ・ヨーコ", u"1933/02/18", 9, Sex::Woman},
    {u"モーツァルト", u"1756/01/27", 11, Sex::Man},
    {u"アントニ・ガウディ", u"1852/06/25", 11, Sex::Man},
    {u"ユーリイ・ガガーリン", u"1934/03/09", 11, Sex::Man},
    {u"川端康成", u"1899/06/14", 11, Sex::Man},
    {u"鳥山明", u"1955/04/05", 11, Sex::Man},
    {u"ココ・シャネル", u"1883/08/19", 11, Sex::Woman},
    {u"エディット・ピアフ", u"1915/12/19", 11, Sex::Woman},
    {u"アメリア・イアハート", u"1897/07/24", 11, Sex::Woman},
    {u"マドンナ", u"1958/08/16", 11, Sex::Woman},
    {u"石田ゆり子", u"1969/10/03", 11, Sex::Woman},
    {u"マーク・トウェイン", u"1835/11/30", 22, Sex::Man},
    {u"クリント・イーストウッド", u"1930/05/31", 22, Sex::Man},
    {u"アイルトン・セナ", u"1960/03/21", 22, Sex::Man},
    {u"岡本太郎", u"1911/02/26", 22, Sex::Man},
    {u"盛田昭夫", u"1921/01/26", 22, Sex::Man},
    {u"マリー・アントワネット", u"1755/11/02", 22, Sex::Woman},
    {u"マーガレット・サッチャー", u"1925/10/13", 22, Sex::Woman},
    {u"カトリーヌ・ドヌーヴ", u"1943/10/22", 22, Sex::Woman},
    {u"松田聖子", u"1962/03/10", 22, Sex::Woman},
    {u"黒木瞳", u"1960/10/05", 22, Sex::Woman},
});

// The prefix includes the ideographic indent and the full-width colon, so cutting off its length
// leaves the first name without anything before it.
constexpr std::u16string_view MenPrefix = u"\u3000男性：";
constexpr std::u16string_view WomenPrefix = u"\u3000女性：";

// The names on the men's or women's line of the reading's well-known-persons section.
std::vector<std::u16string_view> NamesOnLine(std::u16string_view reading, Sex sex) {
    // The search has to stay within this section, because the occupations section has lines with
    // the same two prefixes and comes earlier in the reading.
    const std::vector<std::u16string_view> section = SectionLines(reading, u"＜有名人物＞");
    const std::u16string_view prefix = sex == Sex::Man ? MenPrefix : WomenPrefix;
    for (std::u16string_view line : section) {
        if (line.starts_with(prefix)) {
            return SplitOn(line.substr(prefix.size()), u"、");
        }
    }
    // A missing line gives an empty list. That fails the search for a person who belongs there as
    // well as the lower bound on the number of names, so the absence cannot go unnoticed.
    return {};
}

std::string Describe(const FamousPerson& person) {
    // Trace messages are built from narrow strings, so both UTF-16 fields are converted first.
    return Utf8(person.name) + " " + Utf8(person.birthDate);
}

bool Contains(const std::vector<std::u16string_view>& names, std::u16string_view name) {
    // Whole names are compared, so a name that is merely part of a longer one does not count as
    // found.
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(FamousPersonsTest, BirthDateGivesTheNumberThePersonIsListedUnder) {
    for (const FamousPerson& person : FamousPersons) {
        SCOPED_TRACE(Describe(person));
        // Passing the text's full length makes SumDigits reduce at the level that holds the whole
        // date, after all digits are added. A larger length would leave the total unreduced.
        // Digits that add up to 37 go to 10 and then 1, while a total of 29 goes to 11 and stays
        // there as a master number.
        const auto length = static_cast<std::int16_t>(person.birthDate.size());
        EXPECT_EQ(SumDigits(length, person.birthDate, 0), person.number);
    }
}

TEST(FamousPersonsTest, PersonStandsOnTheLineOfTheirNumberAndSex) {
    const FortuneCatalogue catalogue = BuildCatalogue();
    for (const FamousPerson& person : FamousPersons) {
        SCOPED_TRACE(Describe(person));
        // The reference avoids a copy and stays valid because the catalogue lives until the end of
        // the test, which the views taken from the reading rely on.
        const std::u16string& reading = catalogue.Readings.at(person.number);
        const Sex other = person.sex == Sex::Man ? Sex::Woman : Sex::Man;
        EXPECT_TRUE(Contains(NamesOnLine(reading, person.sex), person.name));
        // The other line is checked as well, so a name that stands on both lines fails although
        // the search on its own line succeeds.
        EXPECT_FALSE(Contains(NamesOnLine(reading, other), person.name));
    }
}

TEST(FamousPersonsTest, EveryNamedPersonIsInTheTableUnderThatLine) {
    const FortuneCatalogue catalogue = BuildCatalogue();
    // Going through the lines finds names that the table lacks, which a loop over the table could
    // not see. Eleven numbers with two lines each make 22 lines.
    for (DestinyNumber number : FilledNumbers) {
        for (Sex sex : {Sex::Man, Sex::Woman}) {
            // The trace is tied to the inner loop body, so a failure below names the number and
            // the sex of the line being read.
            SCOPED_TRACE("number " + std::to_string(number) +
                         (sex == Sex::Man ? " men" : " women"));
            const std::vector<std::u16string_view> names =
                NamesOnLine(catalogue.Readings.at(number), sex);
            // The lower bound also catches a line that was not split: with a wrong separator the
            // whole line would count as a single name.
            EXPECT_GE(names.size(), 3U);
            EXPECT_LE(names.size(), 5U);
            for (std::u16string_view name : names) {
                const auto person =
                    std::find_if(FamousPersons.begin(), FamousPersons.end(),
                                 [name](const FamousPerson& p) { return p.name == name; });
                // The iterator is dereferenced below, and doing that at the end position is
                // undefined, so an unknown name has to stop the test here.
                ASSERT_NE(person, FamousPersons.end()) << Utf8(name) << " is not in the table";
                // Finding the name is not enough: it may belong to another number's reading. This
                // check and the next tie it to the very line it was read from.
                EXPECT_EQ(person->number, number) << Utf8(name);
                EXPECT_TRUE(person->sex == sex)
                    << Utf8(name) << " stands on the line of the other sex";
            }
        }
    }
}

}  // namespace
}  // namespace fortune
