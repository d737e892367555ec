#include "planetlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listgame.h"
#include "planetrecord.h"
#include "testsupport.h"
#include "turnlists.h"

namespace {

using listtest::negativeRecord;
using listtest::sameListFields;
using listtest::setPreviousTurn;
using listtest::writerLine;
using vxtest::cutTo;
using vxtest::MemoryFile;
using vxtest::plbBytes;
using vxtest::ScratchDir;

// Builds the text with writerLine rather than formatPlanetLine, so a mistake shared by the
// program's own writer and reader would still show up.
std::string plnText(const std::vector<PlanetData>& records)
{
    std::string text;
    for (const PlanetData& p : records) text += writerLine(p);
    return text;
}

// A listed planet: position, owner and a few values.
PlanetData listed(int16_t number, uint8_t owner, int16_t population)
{
    PlanetData p;
    p.number = number;
    // The casts wrap for large numbers: 246 gives x 0 and y 10, 32767 gives x 9 and y 19. As x and
    // y stay 10 apart they are never both 0, so the binary reader cannot take such a record for an
    // empty one.
    p.x = static_cast<uint8_t>(number + 10);
    p.y = static_cast<uint8_t>(number + 20);
    p.owner = owner;
    p.natDef = 3;
    p.population = population;
    p.forts = 4;
    p.shipyards[2].shipType = 9;
    p.scouted = 1;
    return p;
}

// What the game left from the turn before: a record with previous-turn values, maybe from the
// base list.
PlanetData earlier(int16_t number, uint8_t owner, uint8_t inBaseList)
{
    // The list fields equal those of listed(number, owner, 50), so a list naming that record
    // differs from the stored one only in what lists do not carry. The test of the changed value
    // depends on this.
    PlanetData p = listed(number, owner, 50);
    setPreviousTurn(p);
    p.inBaseList = inBaseList;
    return p;
}

class PlanetList : public listtest::ListGame {
protected:
    FileStatus parseText(const std::string& text, int playerNumber = 1)
    {
        MemoryFile stream(text);
        return parsePlanetListText(stream.get(), player(playerNumber));
    }
    FileStatus parseBinary(const std::string& bytes, int playerNumber = 1)
    {
        MemoryFile stream(bytes);
        // The division drops a rest shorter than one record, so trailing bytes never reach the
        // reader's count. A test of a truncated record has to call the parser itself.
        return parsePlanetListBinary(static_cast<int32_t>(bytes.size() / plbRecordSize),
                                     stream.get(), player(playerNumber));
    }
    // Sends the same records through either form, so a test can demand one result of both readers.
    FileStatus parse(bool binary, const std::vector<PlanetData>& records, int playerNumber = 1)
    {
        return binary ? parseBinary(plbBytes(records), playerNumber)
                      : parseText(plnText(records), playerNumber);
    }
};

TEST_F(PlanetList, EmptyListsChangeNoPlanetAndRecountOwnPlanets)
{
    for (bool binary : {false, true}) {
        setUpGame(10);
        place(1, earlier(2, 1, 0));
        place(1, earlier(3, 1, 0));
        place(1, earlier(4, 2, 0));
        // A wrong count set beforehand: planets 2 and 3 belong to player 1 and planet 4 does not,
        // so 2 can only come from a recount. Correcting 99 to 2 must not count as a change either.
        player(1)->ownPlanets = 99;
        EXPECT_EQ(binary ? parseBinary("") : parseText(""), fsOk) << binary;
        EXPECT_EQ(player(1)->ownPlanets, 2) << binary;
        EXPECT_EQ(player(1)->changed, 0) << binary;
        EXPECT_EQ(planet(1, 2)->prevMines, 14) << binary;
    }
}

// The net effect of a list naming each planet once: every listed planet holds the list's values;
// the own owner's keep their previous-turn part, the others lose it; inBaseList stays.
TEST_F(PlanetList, OwnPlanetsMergeInPlaceAndOthersAreReplaced)
{
    for (bool binary : {false, true}) {
        setUpGame(10);
        place(1, earlier(2, 1, 1));
        place(1, earlier(3, 2, 1));
        place(1, earlier(4, 0, 0));
        // Planet 2 is stored and listed as player 1's, 3 stays with player 2, 4 goes from no owner
        // to player 3, and 5 is new. That makes 3 + 1 = 4 planets, of which 2 and 5 are player 1's
        // own.
        const std::vector<PlanetData> list = {listed(2, 1, 100), listed(3, 2, 200),
                                              listed(4, 3, 300), listed(5, 1, 400)};
        EXPECT_EQ(parse(binary, list), fsOk) << binary;
        for (const PlanetData& p : list) {
            // Stops the test before the next line dereferences a planet that was not stored.
            ASSERT_NE(planet(1, p.number), nullptr);
            EXPECT_TRUE(sameListFields(*planet(1, p.number), p)) << binary << " " << p.number;
        }
        EXPECT_EQ(planet(1, 2)->prevMines, 14) << binary;
        EXPECT_EQ(planet(1, 2)->prevShipyards[2].productionUnits, 12) << binary;
        EXPECT_EQ(planet(1, 3)->prevMines, 0) << binary;
        EXPECT_EQ(planet(1, 3)->prevShipyards[2].productionUnits, 0) << binary;
        EXPECT_EQ(planet(1, 4)->prevForts, 0) << binary;
        EXPECT_EQ(planet(1, 2)->inBaseList, 1) << binary;
        // Planet 3 lost its previous-turn values but keeps this flag, so replacing a record has to
        // carry inBaseList over from the stored one.
        EXPECT_EQ(planet(1, 3)->inBaseList, 1) << binary;
        EXPECT_EQ(planet(1, 4)->inBaseList, 0) << binary;
        EXPECT_EQ(player(1)->nplanets, 4) << binary;
        EXPECT_EQ(player(1)->ownPlanets, 2) << binary;
        EXPECT_EQ(player(1)->changed, 1) << binary;
    }
}

// The text form's own owner is the game base's player, the binary form's the reading player.
TEST_F(PlanetList, OwnOwnerRuleOfEachForm)
{
    struct Case {
        bool binary;
        uint8_t owner;
        bool keepsPreviousTurn;
    };
    // The lists are read for player 2 while the game base is player 1's, so the two rules give
    // opposite answers for owners 1 and 2. Owner 0 is nobody's own in either form.
    const Case cases[] = {
        {false, 1, true}, {false, 2, false}, {true, 1, false},
        {true, 2, true},  {false, 0, false}, {true, 0, false},
    };
    for (const Case& c : cases) {
        setUpGame(10);
        // The stored owner 3 matches neither rule, so the outcome depends on the owner in the list
        // record alone.
        place(2, earlier(6, 3, 0));
        EXPECT_EQ(parse(c.binary, {listed(6, c.owner, 10)}, 2), fsOk);
        const PlanetData* p = planet(2, 6);
        EXPECT_EQ(p->prevMines, c.keepsPreviousTurn ? 14 : 0)
            << c.binary << " owner " << int(c.owner);
        EXPECT_EQ(p->population, 10);
        // The recount follows the same rule as the merge: after a text list, player 2's count
        // includes the planet owned by player 1.
        EXPECT_EQ(player(2)->ownPlanets, c.owner == (c.binary ? 2 : 1) ? 1 : 0)
            << c.binary << " owner " << int(c.owner);
    }
}

TEST_F(PlanetList, OwnerZeroKeepsTheStoredOwnerOnlyWhenMergedInPlace)
{
    // A player not yet identified has number 0: the binary reader's own owner is then 0, so an
    // unowned record merges in place and the stored owner stays.
    player(2)->number = 0;
    place(2, earlier(6, 3, 0));
    EXPECT_EQ(parse(true, {listed(6, 0, 10)}, 2), fsOk);
    EXPECT_EQ(planet(2, 6)->owner, 3);
    // The surviving previous-turn value shows that the record was merged in place and not
    // replaced.
    EXPECT_EQ(planet(2, 6)->prevMines, 14);

    // For the text form the own owner is 1: the record goes through an image that carries
    // its owner 0.
    place(1, earlier(6, 3, 0));
    EXPECT_EQ(parse(false, {listed(6, 0, 10)}), fsOk);
    EXPECT_EQ(planet(1, 6)->owner, 0);
}

TEST_F(PlanetList, LaterLinesOfAPlanetWithAPendingImageGoToTheImage)
{
    place(1, earlier(7, 2, 1));
    // Owner 2 is not the own owner, so this line opens the pending image. Were the second line
    // stored directly instead, the image would overwrite it at the end with owner 2 and population
    // 10.
    PlanetData first = listed(7, 2, 10);
    PlanetData second = listed(7, 1, 20);  // own owner now: it still fills the image
    second.x = 99;
    EXPECT_EQ(parse(false, {first, second}), fsOk);
    EXPECT_TRUE(sameListFields(*planet(1, 7), second));
    EXPECT_EQ(planet(1, 7)->prevMines, 0);
    EXPECT_EQ(planet(1, 7)->inBaseList, 1);
    // The stored owner was 2 until the image was applied, so a count of 1 requires the recount to
    // come after that step.
    EXPECT_EQ(player(1)->ownPlanets, 1);
}

TEST_F(PlanetList, ChangedOnlyWhenAStoredValueChangesOrARecordIsMade)
{
    struct Case {
        const char* name;
        PlanetData stored;
        // When false, the stored member is ignored and the planet has no record before the parse.
        bool hasStored;
        PlanetData record;
        uint16_t changed;
    };
    PlanetData plainOther = listed(3, 2, 10);  // another owner's planet without a previous turn
    plainOther.forts = 4;
    // In the fifth case the list values equal the stored ones, population 50 included, so dropping
    // the previous-turn values is the only change and must be enough. The second case differs just
    // in population, 50 against 51.
    const Case cases[] = {
        {"own planet, same values", earlier(3, 1, 0), true, earlier(3, 1, 0), 0},
        {"own planet, other value", earlier(3, 1, 0), true, listed(3, 1, 51), 1},
        {"own planet, new record", PlanetData(), false, listed(3, 1, 10), 1},
        {"other planet, same values", plainOther, true, listed(3, 2, 10), 0},
        {"other planet, previous turn dropped", earlier(3, 2, 0), true, listed(3, 2, 50), 1},
        {"other planet, new record", PlanetData(), false, listed(3, 2, 10), 1},
    };
    for (const Case& c : cases) {
        for (bool binary : {false, true}) {
            setUpGame(10);
            if (c.hasStored) place(1, c.stored);
            EXPECT_EQ(parse(binary, {c.record}), fsOk) << c.name;
            EXPECT_EQ(player(1)->changed, c.changed) << c.name << " binary " << binary;
        }
    }
}

TEST_F(PlanetList, AFailureKeepsWhatWasStoredInPlaceAndDropsThePendingImages)
{
    struct Case {
        const char* name;
        std::string badLine;
    };
    // With 10 planets set up, valid numbers run from 1 to 10, so 0, 11 and -3 are each just a bad
    // number in an otherwise readable line.
    const Case cases[] = {
        {"empty line", "\n"},
        {"planet 0", "0 1 1 1\n"},
        {"planet above maxPlanets", "11 1 1 1\n"},
        {"negative planet", "-3 1 1 1\n"},
    };
    for (const Case& c : cases) {
        setUpGame(10);
        place(1, earlier(2, 2, 0));
        // Must still be 42 afterwards: a failed parse returns without recounting.
        player(1)->ownPlanets = 42;
        PlanetData other = listed(2, 2, 77);
        other.x = 33;
        // The bad line comes last, so one own planet has already been stored and one image is
        // pending when the parse fails.
        const std::string text = writerLine(listed(1, 1, 5)) + writerLine(other) + c.badLine;
        EXPECT_EQ(parseText(text), fsFormatError) << c.name;
        EXPECT_EQ(planet(1, 1)->population, 5) << c.name;
        // The stored x was 2 + 10 = 12. Position bypasses the image, so 33 survives the failure
        // while population 77 is lost with the image.
        EXPECT_EQ(planet(1, 2)->x, 33) << c.name;           // stored at once
        EXPECT_EQ(planet(1, 2)->population, 50) << c.name;  // the image was dropped
        EXPECT_EQ(planet(1, 2)->prevMines, 14) << c.name;
        EXPECT_EQ(player(1)->ownPlanets, 42) << c.name;
    }
}

TEST_F(PlanetList, APlayerWithoutAPlanetTableFailsAtTheFirstRecord)
{
    for (bool binary : {false, true}) {
        setUpGame(10);
        // Player 3 is the one player the fixture gives no planet table.
        EXPECT_EQ(parse(binary, {listed(1, 1, 5)}, 3), fsFormatError) << binary;
        EXPECT_EQ(player(3)->nplanets, 0);
    }
}

TEST_F(PlanetList, TextLinesAreAppliedWhateverTheyHold)
{
    // A line with x and y 0 is no empty record; a line with fewer than 45 numbers gives 0 to
    // the rest; numbers behind the 45th are ignored.
    const std::string text =
        "4 0 0 1 7\n"
        "5 1 2 1 3 600\r\n"
        "6  \t \n" +
        writerLine(listed(8, 1, 9));
    std::string tooMany = writerLine(listed(9, 1, 3));
    // Takes off the line end so that the extra numbers added below stay on the same line as the 45
    // fields.
    tooMany.pop_back();
    EXPECT_EQ(parseText(text + tooMany + " 1234 5678\n"), fsOk);
    EXPECT_EQ(planet(1, 4)->natDef, 7);
    EXPECT_EQ(planet(1, 4)->forts, 0);
    // 600 is the sixth number of its line, and the carriage return behind it must not spoil it.
    EXPECT_EQ(planet(1, 5)->productionUnits, 600);
    EXPECT_EQ(planet(1, 5)->population, 0);
    // Only the planet number stands on this line, followed by blanks and a tab, so even the owner
    // is read as 0.
    EXPECT_EQ(planet(1, 6)->owner, 0);
    EXPECT_TRUE(sameListFields(*planet(1, 8), listed(8, 1, 9)));
    EXPECT_TRUE(sameListFields(*planet(1, 9), listed(9, 1, 3)));
}

TEST_F(PlanetList, BinaryRecordsOfEveryKind)
{
    PlanetData blank;  // x, y and bonus 0, other bytes set: an empty record
    blank.number = 3;
    blank.population = 500;
    blank.owner = 1;
    PlanetData bonusOnly;  // bonus alone makes a record
    bonusOnly.number = 4;
    bonusOnly.owner = 1;
    bonusOnly.bonus = -1;
    PlanetData unknownForts = listed(5, 1, 8);
    unknownForts.forts = -1;
    std::string bytes = plbBytes({blank, bonusOnly, unknownForts});
    bytes += std::string(65, '\x01');  // not a whole record
    EXPECT_EQ(parseBinary(bytes), fsOk);
    // Owner 1 and population 500 do not save the record; the reader skips it without failing and
    // goes on to the next.
    EXPECT_EQ(planet(1, 3), nullptr);
    ASSERT_NE(planet(1, 4), nullptr);
    EXPECT_EQ(planet(1, 4)->bonus, -1);
    EXPECT_EQ(planet(1, 5)->forts, -1);
    EXPECT_EQ(player(1)->nplanets, 2);
}

// A binary list cut at every length: the whole records before the cut are merged, the record the
// cut runs through is not, and the read ends with fsOk and recounts the own planets, as the bytes
// behind the last whole record are ignored.
TEST_F(PlanetList, BinaryCutAtEveryLengthMergesTheWholeRecordsBeforeTheCut)
{
    // The turn before left planets 2, 3 and 9. The list merges own planets in place (2, 5) and
    // replaces other owners' (3, 6); planet 4 is an empty record.
    const std::vector<PlanetData> before = {earlier(2, 1, 1), earlier(3, 2, 1), earlier(9, 1, 0)};
    PlanetData empty;
    empty.number = 4;
    empty.owner = 1;
    empty.population = 7;
    const std::vector<PlanetData> list = {listed(2, 1, 100), listed(3, 2, 200), empty,
                                          listed(5, 1, 400), listed(6, 3, 300)};
    const std::string good = plbBytes(list);

    ScratchDir dir;
    for (size_t length = 0; length <= good.size() && !HasFailure(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        setUpGame(10);
        for (const PlanetData& p : before) place(1, p);
        dir.write("turn.plb", cutTo(good, length));
        EXPECT_EQ(readPlanetListBinary(player(1), dir / "turn"), fsOk);

        const size_t whole = length / plbRecordSize;
        int records = 0, own = 0;
        for (int n = 1; n <= 10; ++n) {
            const PlanetData* was = nullptr;
            for (const PlanetData& p : before)
                if (p.number == n) was = &p;
            const PlanetData* merged = nullptr;
            for (size_t i = 0; i < whole; ++i)
                if (list[i].number == n && (list[i].x || list[i].y || list[i].bonus))
                    merged = &list[i];
            const PlanetData* now = planet(1, n);
            if (!was && !merged) {
                EXPECT_EQ(now, nullptr) << "planet " << n;
                continue;
            }
            ASSERT_NE(now, nullptr) << "planet " << n;
            const PlanetData& expected = merged ? *merged : *was;
            EXPECT_TRUE(sameListFields(*now, expected)) << "planet " << n;
            const bool keepsPreviousTurn = was && (!merged || merged->owner == 1);
            EXPECT_EQ(now->prevMines, keepsPreviousTurn ? 14 : 0) << "planet " << n;
            EXPECT_EQ(now->prevShipyards[2].productionUnits, keepsPreviousTurn ? 12 : 0)
                << "planet " << n;
            EXPECT_EQ(now->inBaseList, was ? was->inBaseList : 0) << "planet " << n;
            ++records;
            if (expected.owner == 1) ++own;
        }
        EXPECT_EQ(player(1)->nplanets, records);
        EXPECT_EQ(player(1)->ownPlanets, own);
        EXPECT_EQ(player(1)->changed, whole > 0 ? 1 : 0);
    }
}

TEST_F(PlanetList, BinaryRecordThatCannotBeReadIsAReadError)
{
    const std::string bytes = plbBytes({listed(1, 1, 5), listed(2, 1, 6)});
    // Leaves 10 bytes of the second record. The count 2 is passed directly below, since
    // parseBinary would divide the length down to 1 and report success.
    MemoryFile stream(bytes.substr(0, plbRecordSize + 10));
    EXPECT_EQ(parsePlanetListBinary(2, stream.get(), player(1)), fsReadError);
    EXPECT_EQ(planet(1, 1)->population, 5);
    EXPECT_EQ(planet(1, 2), nullptr);
}

TEST_F(PlanetList, NegativeValuesAsTheWritersPrintThemReadBack)
{
    // Owner 1 takes the merge in place and owner 2 the pending image, so signs are checked on both
    // paths.
    const std::vector<PlanetData> list = {negativeRecord(2, 1), negativeRecord(3, 2)};
    const std::string text = plnText(list);
    // The writers' form, as printed: a minus for forts, bonus and words from 0x8000 up, bytes
    // unsigned.
    EXPECT_NE(text.find("2 200 17 1 "), std::string::npos);
    // Population and forts are neighbouring fields, so this finds both minus signs in one piece of
    // text.
    EXPECT_NE(text.find(" -32768 -1 "), std::string::npos);
    EXPECT_EQ(parseText(text), fsOk);
    for (const PlanetData& p : list) EXPECT_TRUE(sameListFields(*planet(1, p.number), p));
}

TEST_F(PlanetList, ReadsALineTheWriterPrinted)
{
    // Planet 7 of player 2, forts unknown, bonus -2, ships 0x8000 and shipyard 2 building type 4.
    EXPECT_EQ(parseText("7 12 34 2 5 -100 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 -1 17 18 "
                        "-32768 1 2 -3 4 5 6 7 8 4 9 10 11 12 13 14 1 -2 -7 32767\n"),
              fsOk);
    // Checks values by their place in the line: population 16 is the 22nd number, forts the 23rd
    // and the bonus the 43rd, so a field skipped or read twice shifts what follows. The array
    // counts from 0, so shipyards[1] is shipyard 2.
    const PlanetData* p = planet(1, 7);
    EXPECT_EQ(p->x, 12);
    EXPECT_EQ(p->y, 34);
    EXPECT_EQ(p->owner, 2);
    EXPECT_EQ(p->productionUnits, -100);
    EXPECT_EQ(p->population, 16);
    EXPECT_EQ(p->forts, -1);
    EXPECT_EQ(p->shipsInSystem, -32768);
    EXPECT_EQ(p->shipyards[0].productionUnits, -3);
    EXPECT_EQ(p->shipyards[1].shipType, 4);
    EXPECT_EQ(p->shipyards[2].yardByteE, 14);
    EXPECT_EQ(p->bonus, -2);
    EXPECT_EQ(p->planetWordC, -7);
    EXPECT_EQ(p->planetWordD, 32767);
}

TEST_F(PlanetList, ListsOfTheWholeUniverseStayLinear)
{
    // 32767 planets of another owner, each held in a pending image until the end; the binary
    // list carries more records than a 16-bit count holds, the later ones overwriting the first.
    setUpGame(32767);
    std::vector<PlanetData> list;
    // The counter is an int because an int16_t could not go past 32767 to end the loop.
    for (int n = 1; n <= 32767; ++n) list.push_back(listed(static_cast<int16_t>(n), 2, 1));
    EXPECT_EQ(parseText(plnText(list)), fsOk);
    EXPECT_EQ(player(1)->nplanets, 32767);
    EXPECT_EQ(planet(1, 32767)->population, 1);

    // Brings the list to 32767 + 8000 = 40767 records, beyond what an int16_t holds. Planet 8001
    // below is the first one not repeated and so keeps population 1.
    for (int n = 1; n <= 8000; ++n) list.push_back(listed(static_cast<int16_t>(n), 2, 2));
    EXPECT_EQ(parseBinary(plbBytes(list)), fsOk);
    EXPECT_EQ(planet(1, 1)->population, 2);
    EXPECT_EQ(planet(1, 8000)->population, 2);
    EXPECT_EQ(planet(1, 8001)->population, 1);
}

TEST_F(PlanetList, ReadersOpenTheFileOfTheirFormAndReportProgress)
{
    ScratchDir dir;
    dir.write("turn.pln", plnText({listed(1, 1, 5)}));
    dir.write("TURN.PLB", plbBytes({listed(2, 1, 6)}));
    const std::string stem = dir / "turn";
    optVerbose = 1;
    vxtest::StderrCapture captured;
    EXPECT_EQ(readPlanetListText(player(1), stem), fsOk);
    EXPECT_EQ(readPlanetListBinary(player(1), stem), fsOk);
    EXPECT_EQ(readPlanetListText(player(1), dir / "none"), fsCannotOpen);
    EXPECT_EQ(readPlanetListBinary(player(1), dir / "none"), fsCannotOpen);
    EXPECT_EQ(captured.text(),
              "reading " + stem + ".pln ... \n" + "reading " + stem + ".plb ...\n");
    EXPECT_EQ(planet(1, 1)->population, 5);
    EXPECT_EQ(planet(1, 2)->population, 6);
    EXPECT_EQ(player(1)->ownPlanets, 2);
    EXPECT_EQ(readPlanetListText(nullptr, stem), fsFormatError);
}

}  // namespace
