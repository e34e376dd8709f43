// Where everything of a world scene's display stands, what it says and how large it writes, as data: the
// builder (WorldSceneBuilder) creates each element from its row here and only wires it to its behaviour. Points
// are fractions of the parent's rectangle, sizes canvas units of the 1080 x 1920 canvas; faces and inks name a
// colour of the world's palette, so a row reads the same in every world.
#pragma once

#include "platform/math/Vector2.h"
#include "progress/WorldTable.h"

namespace corvalen {

namespace WorldLayout {

using Vector2 = platform::Vector2;

// A button's face: the palette's active, accent or inactive button colour.
enum class Face { Active, Accent, Inactive };
// A label's colour: the display's light text or the gold of money and titles.
enum class Ink { Light, Gold };

struct Button {
    const char* name;
    Vector2 at;
    Vector2 size;
    Face face;
    const char* caption;
    float font;
};
struct Label {
    const char* name;
    Vector2 at;
    Vector2 size;
    float font;
    Ink ink = Ink::Light;
    const char* text = "";
};
// A pop-up window: its size when open, and the scale it opens at (its unit size is the open one over it).
struct Window {
    const char* name;
    Vector2 size;
    float openScale = 1.0f;
};
// A group of controls pinned by its corner to the same corner of the display, offset by canvas units.
struct Pinned {
    const char* name;
    Vector2 size;
    Vector2 corner;
    Vector2 offset;
};

// The top bar: the level, the money and the speed written inside it, the level bar under them.
inline constexpr Pinned TopBar{"TopBar", {1040, 150}, {0.5f, 1.0f}, {0, -12}};
inline constexpr float TopBarCorner = 40.0f;
inline constexpr Label Level{"Level", {0.13f, 0.63f}, {240, 70}, 44};
// The money and the costs have room above and below their text, so larger text can grow them a quarter too.
inline constexpr Label Money{"Money", {0.5f, 0.68f}, {420, 94}, 64, Ink::Gold};
inline constexpr Label Speed{"SpeedLabel", {0.87f, 0.63f}, {240, 70}, 40};
inline constexpr Vector2 LevelBarAt{0.5f, 0.2f};
inline constexpr Vector2 LevelBarSize{760, 30};
inline constexpr float LevelBarCorner = 15.0f;
// Pinned by its centre under the top bar, so it grows in about its middle.
inline constexpr Button LevelUp{"LevelUpButton", {}, {360, 110}, Face::Active, "LEVEL UP!", 44};
inline constexpr Vector2 LevelUpOffset{0, -269};

// The side column at the top-left: the world label and the world buttons (each where its row of the world table
// puts it), then time travel, and doubled speed with its bar, under the lowest world button; the column ends
// under that bar, so a world's button placed lower moves them down and the column grows. Its parts are placed by
// units down from its top.
constexpr float LowestWorldButton() {
    float lowest = 0.0f;
    for (const WorldRow& row : WorldTable::Rows) {
        lowest = row.buttonFromTop > lowest ? row.buttonFromTop : lowest;
    }
    return lowest;
}
inline constexpr float UnderWorlds = LowestWorldButton();
inline constexpr Pinned SideColumn{"SideColumn", {200, UnderWorlds + 307.0f}, {0.0f, 1.0f}, {30, -186}};
constexpr Vector2 DownSide(float fromTop) { return {0.5f, 1.0f - fromTop / SideColumn.size.y}; }
inline constexpr Label WorldNumber{"WorldLabel", DownSide(25), {200, 50}, 34};
inline constexpr Vector2 WorldButtonSize{200, 80};
inline constexpr float WorldButtonCorner = 28.0f;
inline constexpr Label WorldButtonLabel{"Label", {0.5f, 0.5f}, {184, 72}, 28};
inline constexpr Button TimeTravelOpen{
    "TimeTravelButton", DownSide(UnderWorlds + 115.0f), {200, 90}, Face::Accent, "TIME", 34};
inline constexpr Button SpeedX2Open{"SpeedX2Button", DownSide(UnderWorlds + 221.0f), {200, 90}, Face::Accent, "x2", 40};
inline constexpr Vector2 SpeedX2BarAt = DownSide(UnderWorlds + 297.0f);
inline constexpr Vector2 SpeedX2BarSize{200, 18};
inline constexpr float SpeedX2BarCorner = 9.0f;

// The camera column at the top-right: the camera switch, the camera's number, the settings.
inline constexpr Pinned CameraColumn{"CameraColumn", {160, 250}, {1.0f, 1.0f}, {-50, -243}};
constexpr Vector2 DownCameras(float fromTop) { return {0.5f, 1.0f - fromTop / CameraColumn.size.y}; }
inline constexpr Button Camera{"CameraButton", DownCameras(45), {160, 90}, Face::Inactive, "CAM", 34};
inline constexpr Label CameraNumber{"CameraLabel", DownCameras(122), {160, 50}, 30, Ink::Light, "1"};
inline constexpr Button SettingsOpen{"SettingsButton", DownCameras(205), {160, 80}, Face::Inactive, "SETTINGS", 26};

// The upgrade panels along the bottom, side by side in one row in the order of the upgrade kinds; each part's
// name is the kind's name and its own ("TicketName", "TicketCost", "TicketBuy").
inline constexpr Vector2 PanelSize{250, 300};
inline constexpr float PanelGap = 20.0f;
inline constexpr float PanelCorner = 36.0f;
inline constexpr Vector2 PanelsOffset{0, 22};
inline constexpr Label PanelName{"Name", {0.5f, 0.78f}, {230, 100}, 34};
inline constexpr Label PanelCost{"Cost", {0.5f, 0.47f}, {230, 76}, 44, Ink::Gold};
inline constexpr Button PanelBuy{"Buy", {0.5f, 0.18f}, {200, 80}, Face::Inactive, "BUY", 36};

// The pop-up windows' corner, at their open size.
inline constexpr float WindowCorner = 40.0f;

// Offline earnings: opened at three times its unit scale, so its parts are a third of their open size.
inline constexpr Window Offline{"OfflineEarnWindow", {900, 900}, 3.0f};
inline constexpr Label OfflineTime{"OfflineTime", {0.5f, 0.8f}, {280, 60}, 14};
inline constexpr Label OfflineMaximum{"OfflineMaximum", {0.5f, 0.62f}, {280, 50}, 10};
inline constexpr Label OfflineEarned{"OfflineEarned", {0.5f, 0.42f}, {280, 60}, 16, Ink::Gold};
inline constexpr Button OfflineCollect{"OfflineCollect", {0.28f, 0.14f}, {120, 40}, Face::Active, "COLLECT", 12};
inline constexpr Button OfflineVideo{"OfflineVideo", {0.72f, 0.14f}, {120, 40}, Face::Accent, "x3 VIDEO", 12};

inline constexpr Window TimeTravel{"TimeTravelWindow", {860, 700}};
inline constexpr Label TimeTravelTitle{"TimeTravelTitle", {0.5f, 0.85f}, {700, 80}, 48, Ink::Light, "TIME TRAVEL"};
// The game writes the amount with a size tag of 23 for a base the size of a tag-free word: the label is
// drawn at two and a half times its size, so the amount reads as large as the window's other texts.
inline constexpr Label TimeTravelValue{"TimeTravelValue", {0.5f, 0.58f}, {280, 80}, 22};
inline constexpr float TimeTravelValueScale = 2.5f;
inline constexpr Button TimeTravelCollect{"TimeTravelCollect", {0.28f, 0.18f}, {320, 110}, Face::Active, "COLLECT", 40};
inline constexpr Button TimeTravelVideo{"TimeTravelVideo", {0.72f, 0.18f}, {320, 110}, Face::Accent, "VIDEO", 40};
inline constexpr Button TimeTravelClose{"TimeTravelClose", {0.93f, 0.92f}, {90, 90}, Face::Inactive, "X", 40};

inline constexpr Window SpeedX2{"SpeedX2Window", {860, 640}};
inline constexpr Label SpeedX2Title{
    "SpeedX2Title", {0.5f, 0.8f}, {760, 160}, 48, Ink::Light, "DOUBLE SPEED\n<size=34>60 s</size>"};
inline constexpr Button SpeedX2Video{"SpeedX2Video", {0.28f, 0.22f}, {320, 110}, Face::Accent, "VIDEO", 40};
inline constexpr Button SpeedX2Diamonds{"SpeedX2Diamonds", {0.72f, 0.22f}, {320, 110}, Face::Active, "5 DIAMONDS", 34};
inline constexpr Button SpeedX2Close{"SpeedX2Close", {0.93f, 0.92f}, {90, 90}, Face::Inactive, "X", 40};

// The settings window: rows under its title, two controls a row (the sound and vibration switches, the larger
// text and reduced motion switches, then the saved game exported to a file and imported from one, then three
// narrower controls that carry it as a save code: to and from the clipboard, and to a phone as a QR code), and
// the status line below them. A new pair of controls is one more row: the window grows by SettingsRowStep and
// the status line moves down; the window stays short enough for a phone turned on its side.
inline constexpr int SettingsRows = 4;
inline constexpr float SettingsRowStep = 120.0f;
inline constexpr float SettingsRowsTop = 150.0f;
// The status line is up to seven lines tall, for a refusal naming a long file, wrapped at the window's width
// in letters of 44 units: 14 CSS pixels on the smallest phone the page is played on (a third of a pixel per
// unit), where shrinking a long line to fit made it unreadable. It reads from the top, under the buttons.
inline constexpr float SettingsStatusHeight = 380.0f;
inline constexpr float SettingsStatusFont = 44.0f;
inline constexpr float SettingsHeight = SettingsRowsTop + SettingsRows * SettingsRowStep + SettingsStatusHeight + 40.0f;
// As wide as the narrowest screen leaves room for, so the status line's long refusals need few lines.
inline constexpr float SettingsWidth = 1000.0f;
constexpr float SettingsAt(float fromTop) { return 1.0f - fromTop / SettingsHeight; }
constexpr float SettingsRow(int row) {
    return SettingsAt(SettingsRowsTop + SettingsRowStep * static_cast<float>(row) + 55.0f);
}
// The left and right control of a row, each 410 units wide with 20 between them.
constexpr float SettingsColumn(int column) { return 0.5f + (column == 0 ? -215.0f : 215.0f) / SettingsWidth; }
constexpr Vector2 SettingsCell(int row, int column) { return {SettingsColumn(column), SettingsRow(row)}; }
// The save code's row: three controls 310 units wide with 20 between them.
constexpr Vector2 CodeCell(int column) {
    return {0.5f + static_cast<float>(column - 1) * 330.0f / SettingsWidth, SettingsRow(3)};
}
inline constexpr Window Settings{"SettingsWindow", {SettingsWidth, SettingsHeight}};
inline constexpr Label SettingsTitle{"SettingsTitle", {0.5f, SettingsAt(70)}, {700, 80}, 48, Ink::Light, "SETTINGS"};
inline constexpr Button SettingsClose{
    "SettingsClose", {1.0f - 60.0f / SettingsWidth, SettingsAt(60)}, {90, 90}, Face::Inactive, "X", 40};
// A switch: its button, its words (the caption adds its state) and the room its caption keeps from the
// button's rounded ends.
struct Switch {
    const char* name;
    const char* words;
    int row;
    int column;
};
inline constexpr Vector2 SwitchSize{410, 110};
inline constexpr float SwitchFont = 34.0f;
inline constexpr Vector2 SwitchCaptionSize{370, 96};
inline constexpr Switch SoundSwitch{"SettingsSound", "SOUND", 0, 0};
inline constexpr Switch VibrationSwitch{"SettingsVibration", "VIBRATION", 0, 1};
inline constexpr Switch LargerTextSwitch{"SettingsLargerText", "LARGER TEXT", 1, 0};
inline constexpr Switch ReducedMotionSwitch{"SettingsReducedMotion", "REDUCED MOTION", 1, 1};
inline constexpr Button SettingsExport{"SettingsExport", SettingsCell(2, 0), {410, 110}, Face::Active, "EXPORT", 40};
inline constexpr Button SettingsImport{"SettingsImport", SettingsCell(2, 1), {410, 110}, Face::Accent, "IMPORT", 40};
inline constexpr Button SettingsCopyCode{"SettingsCopyCode", CodeCell(0), {310, 110}, Face::Active, "COPY CODE", 34};
inline constexpr Button SettingsPasteCode{"SettingsPasteCode", CodeCell(1), {310, 110}, Face::Accent, "PASTE CODE", 34};
inline constexpr Button SettingsToPhone{"SettingsToPhone", CodeCell(2), {310, 110}, Face::Active, "TO PHONE", 34};
inline constexpr Label SettingsStatus{
    "SettingsStatus",
    {0.5f, SettingsAt(SettingsRowsTop + SettingsRows * SettingsRowStep + 25.0f + SettingsStatusHeight / 2.0f)},
    {SettingsWidth - 40.0f, SettingsStatusHeight},
    SettingsStatusFont};

// The question a save code asks before it replaces the game: this game and the code's, side by side in words.
inline constexpr float ReplaceWidth = 1000.0f;
inline constexpr float ReplaceHeight = 900.0f;
inline constexpr Window Replace{"ReplaceWindow", {ReplaceWidth, ReplaceHeight}};
inline constexpr Label ReplaceTitle{
    "ReplaceTitle", {0.5f, 1.0f - 80.0f / ReplaceHeight}, {900, 80}, 48, Ink::Light, "REPLACE THIS GAME?"};
inline constexpr Label ReplaceQuestion{"ReplaceQuestion", {0.5f, 0.55f}, {900, 440}, 44};
inline constexpr Button ReplaceConfirm{
    "ReplaceConfirm", {0.5f - 215.0f / ReplaceWidth, 110.0f / ReplaceHeight}, {410, 110}, Face::Accent, "REPLACE", 40};
inline constexpr Button ReplaceKeep{
    "ReplaceKeep", {0.5f + 215.0f / ReplaceWidth, 110.0f / ReplaceHeight}, {410, 110}, Face::Active, "KEEP", 40};

// TO PHONE: the QR code as large as the window leaves room for, on white with its quiet zone, and a line under
// it. A phone's camera reads it from arm's length on a laptop's screen.
inline constexpr float PhoneWidth = 1000.0f;
// As tall as a landscape screen leaves room for.
inline constexpr float PhoneHeight = 1040.0f;
inline constexpr Window Phone{"ToPhoneWindow", {PhoneWidth, PhoneHeight}};
inline constexpr Label PhoneTitle{"ToPhoneTitle", {0.5f, 1.0f - 75.0f / PhoneHeight}, {700, 80}, 48, Ink::Light,
                                  "TO PHONE"};
inline constexpr Button PhoneClose{
    "ToPhoneClose", {1.0f - 60.0f / PhoneWidth, 1.0f - 60.0f / PhoneHeight}, {90, 90}, Face::Inactive, "X", 40};
inline constexpr Vector2 PhoneQrAt{0.5f, 1.0f - 510.0f / PhoneHeight};
inline constexpr Vector2 PhoneQrSize{760, 760};
inline constexpr Label PhoneLine{"ToPhoneLine", {0.5f, 85.0f / PhoneHeight}, {940, 110}, 40};

// The level-up window, over the pop-ups.
inline constexpr Vector2 LevelUpWindowSize{880, 760};
inline constexpr Label LevelUpTitle{"LevelUpTitle", {0.5f, 0.82f}, {760, 90}, 60, Ink::Gold, "LEVEL UP!"};
// The level-up burst grows behind the title: the title stands on a plate of its rim's colour reaching this many ems
// past its text, so the gold letters never meet the burst's pale light, against which they read as outlines only.
inline constexpr float LevelUpTitlePlate = 0.2f;
inline constexpr Label LevelUpReward{"LevelUpReward", {0.5f, 0.56f}, {760, 120}, 72};
inline constexpr Button Collect{"Collect", {0.28f, 0.2f}, {330, 120}, Face::Active, "COLLECT", 42};
inline constexpr Button CollectX3{"CollectX3", {0.72f, 0.2f}, {330, 120}, Face::Accent, "x3 VIDEO", 42};
}  // namespace WorldLayout

}  // namespace corvalen
