#pragma once
// Every window name and every string key that the code asks for, in one place: the code uses these
// constants (never a literal), and the content test checks that each one exists in the built window
// list and the English string table. Keys that data builds (trophy names, store items, tips) are
// checked against the data instead.

#include <string_view>

namespace Game::ui {

// Windows, by "_name". Character arrays, so that each passes as it is where a window is asked for
// by a std::string.

// menus and transitions
inline constexpr char kFadeTransition[] = "Fade_Transition";
inline constexpr char kConfirmExit[] = "Confirm_Exit";
inline constexpr char kTitle[] = "Title";
inline constexpr char kTitleTop[] = "Title_Top";
inline constexpr char kPlayers[] = "Players";
inline constexpr char kPlayersEditBox[] = "Players_EditBox";
inline constexpr char kPlayersConfirmDel[] = "Players_Confirm_Del";
inline constexpr char kBack[] = "Back";
inline constexpr char kSidebar[] = "Sidebar";
inline constexpr char kPackTitle[] = "Pack_Title";
inline constexpr char kPacks[] = "Packs";
inline constexpr char kLevelTitle[] = "Level_Title";
inline constexpr char kLevels[] = "Levels";
inline constexpr char kTutorialTitle[] = "Tutorial_Title";
inline constexpr char kTutorial[] = "Tutorial";
inline constexpr char kTrophyTitle[] = "Trophy_Title";
inline constexpr char kConfirmPackIsClose[] = "confirm_pack_is_close";
inline constexpr char kConfirmPackBuy[] = "confirm_pack_buy";
inline constexpr char kConfirmPackBuyDontHaveMoney[] = "confirm_pack_buy_dont_have_money";
inline constexpr char kConfirmHealthIsEmpty[] = "confirm_health_is_empty";
// shop
inline constexpr char kShop[] = "Shop";
inline constexpr char kOfferwall[] = "Offerwall";
inline constexpr char kPurchaseSuccess[] = "purchase_success";
inline constexpr char kPurchaseFail[] = "purchase_fail";
// options and help
inline constexpr char kOptions[] = "Options";
inline constexpr char kCredits[] = "Credits";
inline constexpr char kHelp[] = "Help";
inline constexpr char kHelpSolving[] = "Help_Solving";
inline constexpr char kHelpGameplay[] = "Help_Gameplay";
inline constexpr char kHelpTipsTricks[] = "Help_TipsTricks";
// trophies
inline constexpr char kTrophy[] = "Trophy";
inline constexpr char kTrophyGet[] = "Trophy_Get";
// around a level
inline constexpr char kGpStart[] = "GP_Start";
inline constexpr char kGpMenu[] = "GP_Menu";
inline constexpr char kGpFinish[] = "GP_Finish";
inline constexpr char kTutorialFinish[] = "Tutorial_Finish";
inline constexpr char kHeart[] = "Heart";
inline constexpr char kSumie[] = "Sumie";
inline constexpr char kStars[] = "Stars";
inline constexpr char kFeedBackHeart[] = "FeedBack_Heart";
inline constexpr char kConfirmRestartLevel[] = "Confirm_Restart_Level";
inline constexpr char kConfirmRestartLevelTutor[] = "Confirm_Restart_Level_Tutor";
inline constexpr char kConfirmCloseLvl[] = "Confirm_Close_Lvl";
inline constexpr char kConfirmCloseLvlTutor[] = "Confirm_Close_Lvl_Tutor";
inline constexpr char kConfirmRestartInFinish[] = "Confirm_Restart_In_Finish";
inline constexpr char kGpTutorialQuestion[] = "GP_Tutorial_Question";
inline constexpr char kGpFeedBackReset[] = "GP_FeedBack_Reset";
inline constexpr char kConfirmSecondChance[] = "Confirm_SecondChance";
inline constexpr char kConfirmSecondChanceBuy[] = "Confirm_SecondChanceBuy";
inline constexpr char kConfirmRestartFinish[] = "Confirm_Restart_Finish";
inline constexpr char kConfirmRestartHealthIsEmpty[] = "confirm_restart_health_is_empty";

// Every window above, for the content test.
inline constexpr std::string_view kWindowNames[] = {
    // menus and transitions
    kFadeTransition,
    kConfirmExit,
    kTitle,
    kTitleTop,
    kPlayers,
    kPlayersEditBox,
    kPlayersConfirmDel,
    kBack,
    kSidebar,
    kPackTitle,
    kPacks,
    kLevelTitle,
    kLevels,
    kTutorialTitle,
    kTutorial,
    kTrophyTitle,
    kConfirmPackIsClose,
    kConfirmPackBuy,
    kConfirmPackBuyDontHaveMoney,
    kConfirmHealthIsEmpty,
    // shop
    kShop,
    kOfferwall,
    kPurchaseSuccess,
    kPurchaseFail,
    // options and help
    kOptions,
    kCredits,
    kHelp,
    kHelpSolving,
    kHelpGameplay,
    kHelpTipsTricks,
    // trophies
    kTrophy,
    kTrophyGet,
    // around a level
    kGpStart,
    kGpMenu,
    kGpFinish,
    kTutorialFinish,
    kHeart,
    kSumie,
    kStars,
    kFeedBackHeart,
    kConfirmRestartLevel,
    kConfirmRestartLevelTutor,
    kConfirmCloseLvl,
    kConfirmCloseLvlTutor,
    kConfirmRestartInFinish,
    kGpTutorialQuestion,
    kGpFeedBackReset,
    kConfirmSecondChance,
    kConfirmSecondChanceBuy,
    kConfirmRestartFinish,
    kConfirmRestartHealthIsEmpty,
};

// String keys the code reads (texts it formats or sets on labels itself).
inline constexpr char kHelloProfileKey[] = "title_txt_hello_profile";
inline constexpr char kHelloKey[] = "title_txt_hello";
inline constexpr char kProfileChangeKey[] = "title_txt_profile_change";

// Every string key the code reads, for the content test.
inline constexpr std::string_view kStringKeys[] = {
    "loading",
    // title and profiles
    kHelloProfileKey,
    kHelloKey,
    kProfileChangeKey,
    // side bar and lists
    "confirm_pack_buy_txt",
};

}  // namespace Game::ui
