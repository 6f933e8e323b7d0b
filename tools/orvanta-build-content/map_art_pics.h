// Picture numbers of the world's map objects: the "PIC" values the levels use. Each number
// names the file "Images/Map/" + padding + (number + 1) + ".gif" (see kit::MapPath).
#pragma once

namespace orv::content::pics {

// Nature, cliffs and cave.
inline constexpr int kOak = 0, kDarkOak = 1, kBirch = 2, kPine = 3, kBush = 4, kBerryBush = 5, kRock = 6,
                     kPebble = 7, kFlowersYellow = 8, kFlowersPink = 9, kGrassTuft = 10, kFern = 11, kStump = 12,
                     kLog = 13, kMushrooms = 14, kCliff = 15, kCaveMouth = 16, kStalagmite = 17, kCrystal = 18,
                     kGlowPool = 19, kCaveRock = 20, kCaveRockSmall = 21, kCaveWall = 22, kTorch = 23, kMist = 24,
                     kTunnel = 25, kCaveExit = 26;
// Village.
inline constexpr int kHouseRed = 30, kHouseBlue = 31, kInn = 32, kWell = 33, kFenceH = 34, kFenceV = 35,
                     kSignpost = 36, kStall = 37, kBarrel = 38, kCrate = 39, kHayBale = 40, kRoadH = 41, kRoadV = 42,
                     kPlaza = 43, kLampPost = 44, kChest = 45, kHut = 46, kWoodpile = 47, kCart = 48,
                     kTurnips = 49;
// People and animals standing on the map.
inline constexpr int kOdda = 60, kMaro = 61, kWren = 62, kHobb = 63, kIlsa = 64, kBram = 65, kElowen = 66,
                     kPell = 67, kBiscuit = 68;
// Inside the inn.
inline constexpr int kBackWall = 70, kSideWall = 71, kRug = 72, kTable = 73, kChair = 74, kCounter = 75,
                     kFireplace = 76, kBed = 77, kShelf = 78, kPlant = 79, kDoorMat = 80, kFrontWall = 81;
// Shore and pier.
inline constexpr int kSea = 90, kSurf = 91, kBoat = 92, kShell = 93, kDriftwood = 94, kPier = 95, kNetRack = 96,
                     kLighthouse = 97, kPost = 98, kDuneGrass = 99, kFerry = 100, kTideLine = 101;

}  // namespace orv::content::pics
