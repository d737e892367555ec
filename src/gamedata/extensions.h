// The file extensions of the suite: a player's file is its stem followed by one of these, and
// every reader, writer and message of the suite names its file with them.
#pragma once

#include <cstddef>

// A reader or writer names its file fileBase plus extension; the whole name holds at most this.
constexpr size_t maxFileNameLength = 511;

inline constexpr const char* extGameBase = ".vxk";
inline constexpr const char* extPlayerMap = ".map";
inline constexpr const char* extEventsText = ".vln";
inline constexpr const char* extEventsBinary = ".vlb";
inline constexpr const char* extPlanetsText = ".pln";
inline constexpr const char* extPlanetsBinary = ".plb";
inline constexpr const char* extBasesText = ".nas";
inline constexpr const char* extBasesBinary = ".bas";
inline constexpr const char* extFleetsText = ".fln";
inline constexpr const char* extFleetsBinary = ".flb";
inline constexpr const char* extTechRecord = ".doc";
inline constexpr const char* extMapInfo = ".mps";
inline constexpr const char* extPsMap = ".ps";
inline constexpr const char* extAscMap = ".asc";
