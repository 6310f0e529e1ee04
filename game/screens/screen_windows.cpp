/*
 * Binds window type names used by layouts to the functions that construct those windows, in two
 * tables: the window-type registry and the default factory. Types without their own constructor
 * function go through Make, and the others use their class's static Create. After
 * RegisterScreenWindows has run, asking either table for one of these names yields a newly
 * allocated window of the matching class.
 */
#include "game/screens/screen_windows.h"

#include "engine/windows/window_registry.h"
#include "game/screens/window_bar_health.h"
#include "game/screens/window_bar_money.h"
#include "game/screens/window_confirm_ex.h"
#include "game/screens/window_help.h"
#include "game/screens/window_help_ex.h"
#include "game/screens/window_level.h"
#include "game/screens/window_offerwall.h"
#include "game/screens/window_options.h"
#include "game/screens/window_pack.h"
#include "game/screens/window_pack_tutorial.h"
#include "game/screens/window_players.h"
#include "game/screens/window_shop.h"
#include "game/screens/window_sidebar.h"
#include "game/screens/window_title.h"
#include "game/screens/window_title_top.h"
#include "game/screens/window_trophy.h"
#include "game/screens/window_trophy_get.h"
#include "game/ui/window_factory.h"
// -- in-game windows
#include "game/screens/window_game_finish.h"
#include "game/screens/window_game_menu.h"
#include "game/screens/window_game_start.h"
// -- tutorial steps
#include "game/screens/window_tutorial_step.h"

namespace {

// Generic constructor for window classes with a default constructor. It returns a window allocated
// with new, so whoever calls the factory receives that heap object.
template <class Window>
JCWindow* Make() {
    return new Window();
}

}  // namespace

// Names and constructors are paired one to one. A name registered again would go to the registry's
// own handling for duplicates.
void RegisterScreenWindows() {
    // The window-type registry.
    // -- title and profiles
    RegisterWindowType("GG_WINDOW_TITLE", &Make<gcWindow_Title>);
    RegisterWindowType("GG_WINDOW_TITLE_TOP", &Make<gcWindow_TitleTop>);
    RegisterWindowType("GG_WINDOW_PLAYERS", &Make<gcWindow_Players>);
    RegisterWindowType("GG_WINDOW_CONFIRM_EX", &Make<gcWindow_ConfirmEx>);
    // -- lists
    RegisterWindowType("TWindow_Pack", &gcWindow_Pack::Create);
    RegisterWindowType("TWindow_PackTutorial", &gcWindow_PackTutorial::Create);
    // -- options and help
    RegisterWindowType("TWindow_HelpEx", &Make<gcWindow_HelpEx>);
    // -- in-game windows
    RegisterWindowType("TWindow_GameFinish", &Make<gcWindow_GameFinish>);
    RegisterWindowType("TWindow_GameMenu", &Make<gcWindow_GameMenu>);
    RegisterWindowType("TWindow_GameStart", &Make<gcWindow_GameStart>);
    // -- tutorial steps
    RegisterWindowType("TWindow_TutorialStep", &gcWindow_TutorialStep::Create);

    // The default factory.
    // -- lists
    RegisterFactoryWindowType("WindowSidebar", &gcWindow_Sidebar::Create);
    // The level window is built through the default factory rather than the window-type registry.
    RegisterFactoryWindowType("GG_WINDOW_LEVEL", &gcWindow_Level::Create);
    // -- shop
    RegisterFactoryWindowType("GG_WINDOW_SHOP", &Make<gcWindow_Shop>);
    RegisterFactoryWindowType("GG_WINDOW_OFFERWALL", &Make<gcWindow_Offerwall>);
    // -- options and help
    RegisterFactoryWindowType("GG_WINDOW_OPTIONS", &Make<gcWindow_Options>);
    RegisterFactoryWindowType("GG_WINDOW_HELP", &Make<gcWindow_Help>);
    // -- trophies and bars
    RegisterFactoryWindowType("GG_WINDOW_TROPHY", &Make<gcWindow_Trophy>);
    RegisterFactoryWindowType("GG_WINDOW_TROPHY_GET", &Make<gcWindow_TrophyGet>);
    RegisterFactoryWindowType("GG_WINDOW_HEALTH", &Make<gcWindow_BarHealth>);
    // This type name builds the money bar.
    RegisterFactoryWindowType("GG_WINDOW_SUNIME", &Make<gcWindow_BarMoney>);
}
