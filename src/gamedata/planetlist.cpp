#include "planetlist.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "extensions.h"
#include "fileio.h"
#include "planetrecord.h"
#include "playerdata.h"

namespace {

// The images of other owners' planets that one read collects, applied after its last record.
// A planet has at most one image (a record finds the image before it would make a new one); the
// table by planet number finds it without walking the list.
struct PendingPlanets {
    std::vector<PlanetData> images;  // in creation order
    std::vector<int32_t> byNumber;   // planet n's image at images[byNumber[n]], -1 for none

    PlanetData* find(int16_t number)
    {
        if (number < 1 || static_cast<size_t>(number) >= byNumber.size()) return nullptr;
        const int32_t at = byNumber[static_cast<size_t>(number)];
        return at < 0 ? nullptr : &images[static_cast<size_t>(at)];
    }
    PlanetData* add(int16_t number)
    {
        if (byNumber.empty()) {
            // Room for an image of every planet: pages that stay unused cost nothing.
            byNumber.assign(static_cast<size_t>(gameBase.maxPlanets) + 1, -1);
            images.reserve(static_cast<size_t>(gameBase.maxPlanets));
        }
        byNumber[static_cast<size_t>(number)] = static_cast<int32_t>(images.size());
        return &images.emplace_back();
    }
};

bool sameShipyard(const Shipyard& a, const Shipyard& b)
{
    return a.size == b.size && a.yardByteB == b.yardByteB &&
           a.productionUnits == b.productionUnits && a.shipType == b.shipType &&
           a.yardByteE == b.yardByteE;
}

// Every field of two records alike: the 45 list fields, inBaseList and the previous-turn part.
bool samePlanetData(const PlanetData& a, const PlanetData& b)
{
    if (!samePlanetFields(a, b)) return false;
    if (a.inBaseList != b.inBaseList || a.prevProductionUnits != b.prevProductionUnits)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!sameShipyard(a.prevShipyards[i], b.prevShipyards[i])) return false;
    for (int i = 0; i < 9; ++i)
        if (a.prevValues[i] != b.prevValues[i]) return false;
    return a.prevMines == b.prevMines && a.prevFarms == b.prevFarms &&
           a.prevRefineries == b.prevRefineries && a.prevFactories == b.prevFactories &&
           a.prevForts == b.prevForts;
}

FileStatus mergeRecord(Player* player, const PlanetData& record, uint8_t ownOwner,
                       PendingPlanets& pending)
{
    const int16_t number = record.number;
    PlanetData* target = nullptr;
    bool isImage = false;
    bool created = false;
    if (PlanetData* image = pending.find(number)) {
        target = image;
        isImage = true;
    } else {
        uint16_t isNew = 0;
        target = getPlanetData(player, number, &isNew);
        if (!target) return static_cast<FileStatus>(lastError & 0xFF);
        created = isNew != 0;
    }
    const PlanetData before = *target;

    target->x = record.x;
    target->y = record.y;
    if (record.owner != ownOwner && !isImage) {
        // Another owner's planet: the PlanetData keeps the position stored above, the other
        // values wait in an image until the last record is read.
        // getPlanetData has found the number to be a planet, so it has its place in the table.
        PlanetData* image = pending.add(number);
        image->forts = 0;  // an image starts with every field zero
        image->number = number;
        image->owner = record.owner;
        image->x = record.x;
        image->y = record.y;
        target = image;
        isImage = true;
    }
    if (record.owner != 0) target->owner = record.owner;
    copyPlanetFields(record, *target, pfNatDef, pfPlanetWordD);

    if (!isImage && (created || !samePlanetData(before, *target))) player->changed = 1;
    return fsOk;
}

// Applies the pending images, the most recent first, and recounts the player's own planets.
FileStatus finishRead(Player* player, uint8_t ownOwner, PendingPlanets& pending)
{
    for (auto it = pending.images.rbegin(); it != pending.images.rend(); ++it) {
        PlanetData& image = *it;
        uint16_t isNew = 0;
        PlanetData* planet = getPlanetData(player, image.number, &isNew);
        if (!planet) return static_cast<FileStatus>(lastError & 0xFF);
        image.inBaseList = planet->inBaseList;
        if (isNew || !samePlanetData(*planet, image)) {
            *planet = image;
            player->changed = 1;
        }
    }
    pending = PendingPlanets();

    int16_t own = 0;
    const size_t planets = std::min(player->planetData.size(),
                                    static_cast<size_t>(std::max<int16_t>(gameBase.maxPlanets, 0)));
    for (size_t i = 0; i < planets; ++i)
        if (player->planetData[i] && player->planetData[i]->owner == ownOwner) ++own;
    player->ownPlanets = own;
    return fsOk;
}

FileStatus readPlanetList(Player* player, const std::string& fileBase, bool binary)
{
    if (!player) return fsFormatError;
    FileHandle file =
        openPlayerInput(fileBase, binary ? extPlanetsBinary : extPlanetsText, binary ? "rb" : "r",
                        binary ? "reading %s ...\n" : "reading %s ... \n");
    if (!file) return fsCannotOpen;
    FILE* stream = file.get();
    FileStatus status =
        binary ? parsePlanetListBinary(fileLength(stream) / static_cast<int32_t>(plbRecordSize),
                                       stream, player)
               : parsePlanetListText(stream, player);
    return status;
}

}  // namespace

FileStatus parsePlanetListText(FILE* stream, Player* player)
{
    if (!player) return fsFormatError;
    const uint8_t ownOwner = static_cast<uint8_t>(gameBase.ownPlayer & 0xFF);
    PendingPlanets pending;
    TextLineReader lines(stream);
    while (const char* line = lines.next()) {
        PlanetData record;
        parsePlanetFields(line, record);
        FileStatus status = mergeRecord(player, record, ownOwner, pending);
        if (status != fsOk) return status;
    }
    return finishRead(player, ownOwner, pending);
}

FileStatus parsePlanetListBinary(int32_t records, FILE* stream, Player* player)
{
    if (!player) return fsFormatError;
    const uint8_t ownOwner = static_cast<uint8_t>(player->number & 0xFF);
    PendingPlanets pending;
    for (int32_t i = 0; i < records; ++i) {
        PlbRecord bytes;
        if (std::fread(bytes.bytes, 1, plbRecordSize, stream) != plbRecordSize) return fsReadError;
        if (isEmptyRecord(bytes)) continue;
        PlanetData record;
        decodePlbRecord(bytes, record);
        FileStatus status = mergeRecord(player, record, ownOwner, pending);
        if (status != fsOk) return status;
    }
    return finishRead(player, ownOwner, pending);
}

FileStatus readPlanetListText(Player* player, const std::string& fileBase)
{
    return readPlanetList(player, fileBase, false);
}

FileStatus readPlanetListBinary(Player* player, const std::string& fileBase)
{
    return readPlanetList(player, fileBase, true);
}
