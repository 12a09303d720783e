#pragma once
// Names of the preference-store keys and of the language-file keys. Every reader and writer of
// a key goes through these constants, so a misspelt key cannot silently read its default.
// Some names keep odd spellings on purpose: the saved preferences and the language files
// already use them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct GameConstants {
    GameConstants() = delete;

    // ---- Preference keys ----
    static constexpr std::string_view tapCounterForReward = "TapCounterForReward";
    static constexpr std::string_view showMoneyTree = "showMoneyTree";
    static constexpr std::string_view tutorialShowed = "TutorialShowed";
    static constexpr std::string_view collectCounter = "CollectCounter";
    static constexpr std::string_view activePurchaseOnceOnly = "ActivePurchasePanelsOnceOnly";
    static constexpr std::string_view tutorialArrowShowed = "TutorialArrowShowed";
    static constexpr std::string_view tutorialCollectShowed = "TutorialCollectShowed";
    static constexpr std::string_view birdFlyFirstTime = "BirdFlyFirstTime";
    static constexpr std::string_view showSecondBusinessTutorial = "ShowSecondBusinessTutorial";
    static constexpr std::string_view showSecondManagerTutorial = "ShowSecondManagerTutorial";
    static constexpr std::string_view showSecondCollectTutorial = "ShowSecondCollectTutorial";
    static constexpr std::string_view showRandomAwardTutorial = "ShowRandomAwardTutorial";
    static constexpr std::string_view selectedLanguage = "SelectedLanguage";
    static constexpr std::string_view languageDialogShowed = "LanguageDialogShowed";

    // clang-format off
    static constexpr std::array<std::string_view, 14> PreferenceKeys = {
        tapCounterForReward, showMoneyTree, tutorialShowed, collectCounter, activePurchaseOnceOnly,
        tutorialArrowShowed, tutorialCollectShowed, birdFlyFirstTime, showSecondBusinessTutorial,
        showSecondManagerTutorial, showSecondCollectTutorial, showRandomAwardTutorial, selectedLanguage,
        languageDialogShowed,
    };
    // clang-format on

    // ---- Language-file keys ----
    // The business names are looked up as "BUSINESS" + number + "_BUYTEXT"; the constants are
    // here so that a language file can be checked for all of them. MANAGER_DIA_AUTO,
    // ACHIEVEMENTS_DIA_REWARD and ACHIEVEMENTS_DIA_COLLECTED are in the files but no text reads
    // them.
    static constexpr std::string_view WELCOME_DIA_TITLE = "WELCOME DIA_TITLE";
    static constexpr std::string_view WELCOME_DIA_EARNED = "WELCOME DIA_EARNED";
    static constexpr std::string_view WELCOME_DIA_GONE = "WELCOME DIA_GONE";
    static constexpr std::string_view WELCOME_DIA_DOUBLE = "WELCOME DIA_DOUBLE";
    static constexpr std::string_view WELCOME_DIA_BUTTONDOUBLE = "WELCOME DIA_BUTTONDOUBLE";
    static constexpr std::string_view POPUP_NotEnoughCash = "POPUP_NotEnoughCash";
    static constexpr std::string_view MANAGER_DIA_TITLE = "MANAGER DIA_TITLE";
    static constexpr std::string_view MANAGER_DIA_LEVEL = "MANAGER DIA_LEVEL";
    static constexpr std::string_view MANAGER_DIA_PROFIT = "MANAGER DIA_PROFIT";
    static constexpr std::string_view MANAGER_DIA_AUTO = "MANAGER DIA_AUTO";
    static constexpr std::string_view MANAGER_DIA_UPGRADE = "MANAGER DIA_UPGRADE";
    static constexpr std::string_view MANAGER_DIA_AUTOCOLLECT = "MANAGER DIA_AUTOCOLLECT";
    static constexpr std::string_view MANAGER_DIA_FREE = "MANAGER DIA_FREE";
    static constexpr std::string_view MANAGER_DIA_UNLOCKED = "MANAGER DIA_UNLOCKED";
    static constexpr std::string_view GemsAndCash_Offer = "GemsAndCash_Offer";
    static constexpr std::string_view GemsAndCash_Offer_ButtonText = "GemsAndCash_Offer_ButtonText";
    static constexpr std::string_view ACHIEVEMENTS_DIA_TITLE = "ACHIEVEMENTS DIA_TITLE";
    static constexpr std::string_view ACHIEVEMENTS_DIA_UPGRADE = "ACHIEVEMENTS DIA_UPGRADE";
    static constexpr std::string_view ACHIEVEMENTS_DIA_UNLOCK = "ACHIEVEMENTS DIA_UNLOCK";
    static constexpr std::string_view ACHIEVEMENTS_DIA_Buidling = "ACHIEVEMENTS DIA_Building";
    static constexpr std::string_view ACHIEVEMENTS_DIA_Buidlings = "ACHIEVEMENTS DIA_Buildings";
    static constexpr std::string_view ACHIEVEMENTS_DIA_Mangers = "ACHIEVEMENTS DIA_Mangers";
    static constexpr std::string_view ACHIEVEMENTS_DIA_Times = "ACHIEVEMENTS DIA_Times";
    static constexpr std::string_view ACHIEVEMENTS_DIA_HIRE = "ACHIEVEMENTS DIA_HIRE";
    static constexpr std::string_view ACHIEVEMENTS_DIA_EARN = "ACHIEVEMENTS DIA_EARN";
    static constexpr std::string_view ACHIEVEMENTS_DIA_CASHMAKER = "ACHIEVEMENTS DIA_CASHMAKER";
    static constexpr std::string_view ACHIEVEMENTS_DIA_REWARD = "ACHIEVEMENTS DIA_REWARD";
    static constexpr std::string_view ACHIEVEMENTS_DIA_COLLECTED = "ACHIEVEMENTS DIA_COLLECTED";
    static constexpr std::string_view ACHIEVEMENTS_DIA_COLLECT = "ACHIEVEMENTS DIA_COLLECT";
    static constexpr std::string_view ACHIEVEMENTS_POPUP = "ACHIEVEMENTS POPUP";
    static constexpr std::string_view STORE_DIA_TITLE = "STORE DIA_TITLE";
    static constexpr std::string_view STORE_DIA_GEMS = "STORE DIA_GEMS";
    static constexpr std::string_view STORE_DIA_CASH = "STORE DIA_CASH";
    static constexpr std::string_view TRAVEL_DIA_TITLE = "TRAVEL DIA_TITLE";
    static constexpr std::string_view POPUP_SPECIALOFFER = "POPUP_SPECIALOFFER";
    static constexpr std::string_view POPUP_BONUSOFFER = "POPUP_BONUSOFFER";
    static constexpr std::string_view POPUPGEMS_TEXT = "POPUPGEMS_TEXT";
    static constexpr std::string_view POPUPPROFIT_TEXT = "POPUPPROFIT_TEXT";
    static constexpr std::string_view SETTINGS_DIA_TITLE = "SETTINGS DIA_TITLE";
    static constexpr std::string_view SETTINGS_DIA_MUSIC = "SETTINGS DIA_MUSIC";
    static constexpr std::string_view SETTINGS_DIA_SOUND = "SETTINGS DIA_SOUND";
    static constexpr std::string_view POPUP_MILESTONE = "POPUP_MILESTONE";
    static constexpr std::string_view POPUP_MILESTONETEXT = "POPUP_MILESTONETEXT";
    static constexpr std::string_view BUSINESS_UPGRADETEXT = "BUSINESS_UPGRADETEXT";
    static constexpr std::string_view BUSINESS1_BUYTEXT = "BUSINESS1_BUYTEXT";
    static constexpr std::string_view BUSINESS2_BUYTEXT = "BUSINESS2_BUYTEXT";
    static constexpr std::string_view BUSINESS3_BUYTEXT = "BUSINESS3_BUYTEXT";
    static constexpr std::string_view BUSINESS4_BUYTEXT = "BUSINESS4_BUYTEXT";
    static constexpr std::string_view BUSINESS5_BUYTEXT = "BUSINESS5_BUYTEXT";
    static constexpr std::string_view BUSINESS6_BUYTEXT = "BUSINESS6_BUYTEXT";
    static constexpr std::string_view BUSINESS7_BUYTEXT = "BUSINESS7_BUYTEXT";
    static constexpr std::string_view BUSINESS8_BUYTEXT = "BUSINESS8_BUYTEXT";
    static constexpr std::string_view BUSINESS9_BUYTEXT = "BUSINESS9_BUYTEXT";
    static constexpr std::string_view BUSINESS10_BUYTEXT = "BUSINESS10_BUYTEXT";
    static constexpr std::string_view BUSINESS11_BUYTEXT = "BUSINESS11_BUYTEXT";
    static constexpr std::string_view BUSINESS12_BUYTEXT = "BUSINESS12_BUYTEXT";
    static constexpr std::string_view BUSINESS13_BUYTEXT = "BUSINESS13_BUYTEXT";
    static constexpr std::string_view BUSINESS14_BUYTEXT = "BUSINESS14_BUYTEXT";
    static constexpr std::string_view BUSINESS15_BUYTEXT = "BUSINESS15_BUYTEXT";
    static constexpr std::string_view BUSINESS16_BUYTEXT = "BUSINESS16_BUYTEXT";
    static constexpr std::string_view CONGRATULATIONS_DIA_TITLE = "CONGRATULATIONS DIA_TITLE";
    static constexpr std::string_view TUTORIAL_1st_BUY_TEXT = "TUTORIAL 1st BUY_TEXT";
    static constexpr std::string_view TUTORIAL_1st_MANAGER_TEXT = "TUTORIAL 1st MANAGER_TEXT";
    static constexpr std::string_view TUTORIAL_1st_UPGRADE_TEXT = "TUTORIAL 1st UPGRADE_TEXT";
    static constexpr std::string_view TUTORIAL_1st_Collect_TEXT = "TUTORIAL 1st Collect_TEXT";
    static constexpr std::string_view TUTORIAL_2nd_BUY_TEXT = "TUTORIAL 2nd BUY_TEXT";
    static constexpr std::string_view TUTORIAL_2nd_MANAGER_TEXT = "TUTORIAL 2nd MANAGER_TEXT";
    static constexpr std::string_view TUTORIAL_BEE = "TUTORIAL_BEE";

    // In the order of the language files.
    // clang-format off
    static constexpr std::array<std::string_view, 68> LocalisationKeys = {
        WELCOME_DIA_TITLE, WELCOME_DIA_EARNED, WELCOME_DIA_GONE, WELCOME_DIA_DOUBLE, WELCOME_DIA_BUTTONDOUBLE,
        POPUP_NotEnoughCash, MANAGER_DIA_TITLE, MANAGER_DIA_LEVEL, MANAGER_DIA_PROFIT, MANAGER_DIA_AUTO,
        MANAGER_DIA_UPGRADE, MANAGER_DIA_AUTOCOLLECT, MANAGER_DIA_FREE, MANAGER_DIA_UNLOCKED,
        GemsAndCash_Offer, GemsAndCash_Offer_ButtonText, ACHIEVEMENTS_DIA_TITLE, ACHIEVEMENTS_DIA_UPGRADE,
        ACHIEVEMENTS_DIA_UNLOCK, ACHIEVEMENTS_DIA_Buidling, ACHIEVEMENTS_DIA_Buidlings,
        ACHIEVEMENTS_DIA_Mangers, ACHIEVEMENTS_DIA_Times, ACHIEVEMENTS_DIA_HIRE, ACHIEVEMENTS_DIA_EARN,
        ACHIEVEMENTS_DIA_CASHMAKER, ACHIEVEMENTS_DIA_REWARD, ACHIEVEMENTS_DIA_COLLECTED,
        ACHIEVEMENTS_DIA_COLLECT, ACHIEVEMENTS_POPUP, STORE_DIA_TITLE, STORE_DIA_GEMS, STORE_DIA_CASH,
        TRAVEL_DIA_TITLE, POPUP_SPECIALOFFER, POPUP_BONUSOFFER, POPUPGEMS_TEXT, POPUPPROFIT_TEXT,
        SETTINGS_DIA_TITLE, SETTINGS_DIA_MUSIC, SETTINGS_DIA_SOUND, POPUP_MILESTONE, POPUP_MILESTONETEXT,
        BUSINESS_UPGRADETEXT, BUSINESS1_BUYTEXT, BUSINESS2_BUYTEXT, BUSINESS3_BUYTEXT, BUSINESS4_BUYTEXT,
        BUSINESS5_BUYTEXT, BUSINESS6_BUYTEXT, BUSINESS7_BUYTEXT, BUSINESS8_BUYTEXT, BUSINESS9_BUYTEXT,
        BUSINESS10_BUYTEXT, BUSINESS11_BUYTEXT, BUSINESS12_BUYTEXT, BUSINESS13_BUYTEXT, BUSINESS14_BUYTEXT,
        BUSINESS15_BUYTEXT, BUSINESS16_BUYTEXT, CONGRATULATIONS_DIA_TITLE, TUTORIAL_1st_BUY_TEXT,
        TUTORIAL_1st_MANAGER_TEXT, TUTORIAL_1st_UPGRADE_TEXT, TUTORIAL_1st_Collect_TEXT,
        TUTORIAL_2nd_BUY_TEXT, TUTORIAL_2nd_MANAGER_TEXT, TUTORIAL_BEE,
    };
    // clang-format on

    // ---- Our own language-file keys: the texts the tables above leave out ----
    // A pattern's "{0}", "{1}" are filled in at run time (an amount, a business's name).
    static constexpr std::string_view MAIN_MENU = "MAIN_MENU";
    static constexpr std::string_view MAIN_SETTINGS = "MAIN_SETTINGS";
    static constexpr std::string_view MAIN_MANAGERS = "MAIN_MANAGERS";
    static constexpr std::string_view MAIN_UPGRADES = "MAIN_UPGRADES";
    static constexpr std::string_view MAIN_TRAVEL = "MAIN_TRAVEL";
    static constexpr std::string_view MAIN_AWARDS = "MAIN_AWARDS";
    static constexpr std::string_view MAIN_STORE = "MAIN_STORE";
    static constexpr std::string_view MAIN_PERSECOND = "MAIN_PERSECOND";
    static constexpr std::string_view MAIN_DATAERROR = "MAIN_DATAERROR";
    static constexpr std::string_view MAIN_FOLDERINUSE = "MAIN_FOLDERINUSE";
    static constexpr std::string_view MAIN_SAVEUNREADABLE = "MAIN_SAVEUNREADABLE";
    static constexpr std::string_view MENU_DIA_TITLE = "MENU DIA_TITLE";
    static constexpr std::string_view MENU_DIA_SETTINGS = "MENU DIA_SETTINGS";
    static constexpr std::string_view MENU_DIA_LANGUAGES = "MENU DIA_LANGUAGES";
    static constexpr std::string_view MENU_DIA_AWARDS = "MENU DIA_AWARDS";
    static constexpr std::string_view MENU_DIA_STORE = "MENU DIA_STORE";
    static constexpr std::string_view MENU_DIA_LEADERBOARD = "MENU DIA_LEADERBOARD";
    static constexpr std::string_view LANGUAGES_DIA_TITLE = "LANGUAGES DIA_TITLE";
    static constexpr std::string_view LANGUAGES_DIA_TEXT = "LANGUAGES DIA_TEXT";
    static constexpr std::string_view UPGRADES_DIA_TITLE = "UPGRADES DIA_TITLE";
    static constexpr std::string_view UPGRADES_DIA_UPGRADE = "UPGRADES DIA_UPGRADE";
    static constexpr std::string_view UPGRADES_DIA_BOUGHT = "UPGRADES DIA_BOUGHT";
    static constexpr std::string_view POPUP_SPECIALOFFER_TEXT = "POPUP_SPECIALOFFER_TEXT";
    static constexpr std::string_view POPUP_OK = "POPUP_OK";
    static constexpr std::string_view GemsAndCash_Offer_Price = "GemsAndCash_Offer_Price";
    static constexpr std::string_view GemsAndCash_Offer_GetGems = "GemsAndCash_Offer_GetGems";
    static constexpr std::string_view BUSINESS_COLLECT = "BUSINESS_COLLECT";
    static constexpr std::string_view BUSINESS_PROFIT = "BUSINESS_PROFIT";
    static constexpr std::string_view BUSINESS_UNLOCKTEXT = "BUSINESS_UNLOCKTEXT";
    static constexpr std::string_view BUSINESS_UNLOCKOFFER = "BUSINESS_UNLOCKOFFER";
    static constexpr std::string_view MANAGER_DIA_DETAIL = "MANAGER DIA_DETAIL";
    static constexpr std::string_view MANAGER_DIA_HIRE = "MANAGER DIA_HIRE";
    static constexpr std::string_view MANAGER_DIA_HIRED = "MANAGER DIA_HIRED";
    static constexpr std::string_view MANAGER_DIA_BOUGHT = "MANAGER DIA_BOUGHT";
    static constexpr std::string_view MANAGER_DIA_STEP = "MANAGER DIA_STEP";
    // A manager row at its last level; a manager whose business ({0}) the player does not own.
    static constexpr std::string_view MANAGER_DIA_TOPLEVEL = "MANAGER DIA_TOPLEVEL";
    static constexpr std::string_view MANAGER_DIA_NEEDSBUSINESS = "MANAGER DIA_NEEDSBUSINESS";
    static constexpr std::string_view SETTINGS_DIA_ON = "SETTINGS DIA_ON";
    static constexpr std::string_view SETTINGS_DIA_OFF = "SETTINGS DIA_OFF";
    static constexpr std::string_view MONEYTREE_TAPTOEARN = "MONEYTREE_TAPTOEARN";
    static constexpr std::string_view TRAVEL_DIA_RANGE = "TRAVEL DIA_RANGE";
    // The ad rewards and reminders: the toast when no video is ready, the reminder's text, and
    // the congratulation line of a reward ({0}: the amount).
    static constexpr std::string_view TOAST_NOVIDEO = "TOAST_NOVIDEO";
    static constexpr std::string_view NOTIFICATION_REMINDER = "NOTIFICATION_REMINDER";
    static constexpr std::string_view CONGRATULATIONS_GEMS = "CONGRATULATIONS_GEMS";
    static constexpr std::string_view CONGRATULATIONS_CASH = "CONGRATULATIONS_CASH";
    // The timed offers: the gem button's label ({0} gems), the pop-ups' lines ({0} the lead-in
    // POPUPGEMS_TEXT, then the gems; or the factor, POPUPPROFIT_TEXT and the boost's length),
    // the boost's countdown ({0} the factor, {1} the time left), the buttons' and pop-ups' words.
    static constexpr std::string_view OFFER_GETGEMS = "OFFER_GETGEMS";
    static constexpr std::string_view OFFER_POPUPGEMS = "OFFER_POPUPGEMS";
    static constexpr std::string_view OFFER_POPUPPROFIT = "OFFER_POPUPPROFIT";
    static constexpr std::string_view OFFER_BOOSTTIME = "OFFER_BOOSTTIME";
    static constexpr std::string_view OFFER_BOOST = "OFFER_BOOST";
    static constexpr std::string_view OFFER_SPECIAL = "OFFER_SPECIAL";
    static constexpr std::string_view OFFER_WATCH = "OFFER_WATCH";
    static constexpr std::string_view OFFER_BUY = "OFFER_BUY";

    // The store's rows, the congratulation, the ad break, the test store's payment sheet, the
    // exit dialog and the menu's rating and feedback.
    static constexpr std::string_view STORE_DIA_GEMSAMOUNT = "STORE DIA_GEMSAMOUNT";
    static constexpr std::string_view STORE_DIA_FREECASH = "STORE DIA_FREECASH";
    static constexpr std::string_view STORE_DIA_WATCH = "STORE DIA_WATCH";
    // A store price that cannot be shown (no network, no store): dashes in every language.
    static constexpr std::string_view STORE_DIA_NOPRICE = "STORE DIA_NOPRICE";
    static constexpr std::string_view CONGRATULATIONS_DIA_YOUGOT = "CONGRATULATIONS DIA_YOUGOT";
    static constexpr std::string_view ADBREAK_VIDEO = "ADBREAK_VIDEO";
    static constexpr std::string_view ADBREAK_BREAK = "ADBREAK_BREAK";
    static constexpr std::string_view ADBREAK_TIP_TITLE = "ADBREAK_TIP_TITLE";
    static constexpr std::string_view ADBREAK_TIP_TEXT = "ADBREAK_TIP_TEXT";
    static constexpr std::string_view ADBREAK_BUSINESS_TITLE = "ADBREAK_BUSINESS_TITLE";
    static constexpr std::string_view ADBREAK_BUSINESS_TEXT = "ADBREAK_BUSINESS_TEXT";
    static constexpr std::string_view ADBREAK_TREE_TITLE = "ADBREAK_TREE_TITLE";
    static constexpr std::string_view ADBREAK_TREE_TEXT = "ADBREAK_TREE_TEXT";
    static constexpr std::string_view ADBREAK_REWARD = "ADBREAK_REWARD";
    static constexpr std::string_view ADBREAK_SKIP = "ADBREAK_SKIP";
    static constexpr std::string_view PAYMENT_TITLE = "PAYMENT_TITLE";
    static constexpr std::string_view PAYMENT_NOTICE = "PAYMENT_NOTICE";
    static constexpr std::string_view PAYMENT_CONFIRM = "PAYMENT_CONFIRM";
    static constexpr std::string_view PAYMENT_CANCEL = "PAYMENT_CANCEL";
    static constexpr std::string_view PAYMENT_FAIL = "PAYMENT_FAIL";
    static constexpr std::string_view PAYMENT_FAILHINT = "PAYMENT_FAILHINT";
    static constexpr std::string_view EXIT_DIA_TEXT = "EXIT_DIA_TEXT";
    static constexpr std::string_view EXIT_DIA_QUIT = "EXIT_DIA_QUIT";
    static constexpr std::string_view EXIT_DIA_STAY = "EXIT_DIA_STAY";
    static constexpr std::string_view MENU_DIA_RATE = "MENU DIA_RATE";
    static constexpr std::string_view MENU_DIA_FEEDBACK = "MENU DIA_FEEDBACK";

    // Whole achievement rows, so that each language orders its own words; a count that changes
    // the noun is written in the ICU plural form ("{0, plural, one {...} other {...}}").
    static constexpr std::string_view ACHIEVEMENTS_ROW_UNLOCK = "ACHIEVEMENTS ROW_UNLOCK";
    static constexpr std::string_view ACHIEVEMENTS_ROW_UPGRADE = "ACHIEVEMENTS ROW_UPGRADE";
    static constexpr std::string_view ACHIEVEMENTS_ROW_EARN = "ACHIEVEMENTS ROW_EARN";
    static constexpr std::string_view ACHIEVEMENTS_ROW_HIRE = "ACHIEVEMENTS ROW_HIRE";
    static constexpr std::string_view ACHIEVEMENTS_ROW_TAPS = "ACHIEVEMENTS ROW_TAPS";
    // The tutorial's hints beyond the fixed ones: the money tree, the second collect, the building.
    static constexpr std::string_view TUTORIAL_MONEYTREE_TEXT = "TUTORIAL MONEYTREE_TEXT";
    static constexpr std::string_view TUTORIAL_2nd_COLLECT_TEXT = "TUTORIAL 2nd COLLECT_TEXT";
    static constexpr std::string_view TUTORIAL_BUILDING_TEXT = "TUTORIAL BUILDING_TEXT";
    // The consent screen and its row in the settings.
    static constexpr std::string_view CONSENT_HEADING = "CONSENT_HEADING";
    static constexpr std::string_view CONSENT_POLICYTEXT = "CONSENT_POLICYTEXT";
    static constexpr std::string_view CONSENT_ACCEPT = "CONSENT_ACCEPT";
    static constexpr std::string_view CONSENT_DECLINE = "CONSENT_DECLINE";
    static constexpr std::string_view CONSENT_PRIVACY = "CONSENT_PRIVACY";
    static constexpr std::string_view CONSENT_LOADING = "CONSENT_LOADING";
    static constexpr std::string_view SETTINGS_DIA_PRIVACY = "SETTINGS DIA_PRIVACY";
    static constexpr std::string_view SETTINGS_DIA_CONSENT_ACCEPTED = "SETTINGS DIA_CONSENT_ACCEPTED";
    static constexpr std::string_view SETTINGS_DIA_CONSENT_DECLINED = "SETTINGS DIA_CONSENT_DECLINED";
    static constexpr std::string_view SETTINGS_DIA_CONSENT_CHANGE = "SETTINGS DIA_CONSENT_CHANGE";
    static constexpr std::string_view SETTINGS_DIA_CONSENT_NEXTSTART = "SETTINGS DIA_CONSENT_NEXTSTART";
    // The leaderboard dialog and its sign-in.
    static constexpr std::string_view LEADERBOARD_DIA_TITLE = "LEADERBOARD DIA_TITLE";
    static constexpr std::string_view LEADERBOARD_DIA_SIGNEDIN = "LEADERBOARD DIA_SIGNEDIN";
    static constexpr std::string_view LEADERBOARD_DIA_NOWSIGNEDIN = "LEADERBOARD DIA_NOWSIGNEDIN";
    static constexpr std::string_view LEADERBOARD_DIA_SIGNINFAILED = "LEADERBOARD DIA_SIGNINFAILED";
    static constexpr std::string_view LEADERBOARD_DIA_INCOME = "LEADERBOARD DIA_INCOME";
    static constexpr std::string_view LEADERBOARD_DIA_BEST = "LEADERBOARD DIA_BEST";
    static constexpr std::string_view LEADERBOARD_DIA_EMPTY = "LEADERBOARD DIA_EMPTY";
    static constexpr std::string_view LEADERBOARD_DIA_RANK = "LEADERBOARD DIA_RANK";
    static constexpr std::string_view LEADERBOARD_DIA_AWARDS = "LEADERBOARD DIA_AWARDS";
    static constexpr std::string_view LEADERBOARD_DIA_AWARDSCOUNT = "LEADERBOARD DIA_AWARDSCOUNT";
    static constexpr std::string_view LEADERBOARD_DIA_SIGNOUT = "LEADERBOARD DIA_SIGNOUT";
    static constexpr std::string_view LEADERBOARD_DIA_SIGNIN = "LEADERBOARD DIA_SIGNIN";
    // The languages dialog's buttons: each language by its own name, in its own script, the same
    // in every file (a player looks for the name they can read).
    static constexpr std::string_view LANGUAGES_DIA_EN = "LANGUAGES DIA_EN";
    static constexpr std::string_view LANGUAGES_DIA_ES = "LANGUAGES DIA_ES";
    static constexpr std::string_view LANGUAGES_DIA_JA = "LANGUAGES DIA_JA";
    static constexpr std::string_view LANGUAGES_DIA_FR = "LANGUAGES DIA_FR";
    static constexpr std::string_view LANGUAGES_DIA_RU = "LANGUAGES DIA_RU";
    static constexpr std::string_view LANGUAGES_DIA_KO = "LANGUAGES DIA_KO";
    static constexpr std::string_view LANGUAGES_DIA_TH = "LANGUAGES DIA_TH";
    static constexpr std::string_view LANGUAGES_DIA_ID = "LANGUAGES DIA_ID";
    static constexpr std::string_view LANGUAGES_DIA_GR = "LANGUAGES DIA_GR";
    // In the order of the language codes.
    static constexpr std::array<std::string_view, 9> LanguageNameKeys = {
        LANGUAGES_DIA_EN, LANGUAGES_DIA_ES, LANGUAGES_DIA_JA, LANGUAGES_DIA_FR, LANGUAGES_DIA_RU,
        LANGUAGES_DIA_KO, LANGUAGES_DIA_TH, LANGUAGES_DIA_ID, LANGUAGES_DIA_GR,
    };
    static constexpr std::string_view LEADERBOARD_DIA_SIGNEDOUT = "LEADERBOARD DIA_SIGNEDOUT";
    static constexpr std::string_view LEADERBOARD_DIA_SIGNOUTFAILED = "LEADERBOARD DIA_SIGNOUTFAILED";

    // clang-format off
    static constexpr auto OwnLocalisationKeys = std::to_array<std::string_view>({
        MAIN_MENU, MAIN_SETTINGS, MAIN_MANAGERS, MAIN_UPGRADES, MAIN_TRAVEL, MAIN_AWARDS, MAIN_STORE,
        OFFER_GETGEMS, OFFER_POPUPGEMS, OFFER_POPUPPROFIT, OFFER_BOOSTTIME, OFFER_BOOST, OFFER_SPECIAL, OFFER_WATCH, OFFER_BUY,
        MAIN_PERSECOND, MAIN_DATAERROR, MAIN_FOLDERINUSE, MAIN_SAVEUNREADABLE, MENU_DIA_TITLE, MENU_DIA_SETTINGS, MENU_DIA_LANGUAGES,
        MENU_DIA_AWARDS, MENU_DIA_STORE, MENU_DIA_LEADERBOARD, LANGUAGES_DIA_TITLE, LANGUAGES_DIA_TEXT,
        UPGRADES_DIA_TITLE, UPGRADES_DIA_UPGRADE, UPGRADES_DIA_BOUGHT,
        POPUP_SPECIALOFFER_TEXT, POPUP_OK, GemsAndCash_Offer_Price,
        GemsAndCash_Offer_GetGems, BUSINESS_COLLECT, BUSINESS_PROFIT, BUSINESS_UNLOCKTEXT,
        BUSINESS_UNLOCKOFFER, MANAGER_DIA_DETAIL, MANAGER_DIA_HIRE, MANAGER_DIA_HIRED, MANAGER_DIA_BOUGHT,
        MANAGER_DIA_STEP, MANAGER_DIA_TOPLEVEL, MANAGER_DIA_NEEDSBUSINESS, SETTINGS_DIA_ON, SETTINGS_DIA_OFF, MONEYTREE_TAPTOEARN, TRAVEL_DIA_RANGE,
        STORE_DIA_GEMSAMOUNT, STORE_DIA_FREECASH, STORE_DIA_WATCH, STORE_DIA_NOPRICE, CONGRATULATIONS_DIA_YOUGOT, ADBREAK_VIDEO, ADBREAK_BREAK, ADBREAK_TIP_TITLE, ADBREAK_TIP_TEXT, ADBREAK_BUSINESS_TITLE, ADBREAK_BUSINESS_TEXT, ADBREAK_TREE_TITLE, ADBREAK_TREE_TEXT,
        ADBREAK_REWARD, ADBREAK_SKIP, PAYMENT_TITLE, PAYMENT_NOTICE, PAYMENT_CONFIRM, PAYMENT_CANCEL, PAYMENT_FAIL, PAYMENT_FAILHINT, EXIT_DIA_TEXT, EXIT_DIA_QUIT, EXIT_DIA_STAY, MENU_DIA_RATE, MENU_DIA_FEEDBACK,
        // the ad rewards and reminders
        TOAST_NOVIDEO, NOTIFICATION_REMINDER, CONGRATULATIONS_GEMS, CONGRATULATIONS_CASH,
        // whole rows, tutorial, consent, leaderboard
        ACHIEVEMENTS_ROW_UNLOCK, ACHIEVEMENTS_ROW_UPGRADE, ACHIEVEMENTS_ROW_EARN, ACHIEVEMENTS_ROW_HIRE, ACHIEVEMENTS_ROW_TAPS,
        TUTORIAL_MONEYTREE_TEXT, TUTORIAL_2nd_COLLECT_TEXT, TUTORIAL_BUILDING_TEXT, CONSENT_HEADING, CONSENT_POLICYTEXT,
        CONSENT_ACCEPT, CONSENT_DECLINE, CONSENT_PRIVACY, CONSENT_LOADING, SETTINGS_DIA_PRIVACY,
        SETTINGS_DIA_CONSENT_ACCEPTED, SETTINGS_DIA_CONSENT_DECLINED, SETTINGS_DIA_CONSENT_CHANGE, SETTINGS_DIA_CONSENT_NEXTSTART, LEADERBOARD_DIA_TITLE,
        LEADERBOARD_DIA_SIGNEDIN, LEADERBOARD_DIA_NOWSIGNEDIN, LEADERBOARD_DIA_SIGNINFAILED, LEADERBOARD_DIA_INCOME, LEADERBOARD_DIA_BEST,
        LEADERBOARD_DIA_EMPTY, LEADERBOARD_DIA_RANK, LEADERBOARD_DIA_AWARDS, LEADERBOARD_DIA_AWARDSCOUNT, LEADERBOARD_DIA_SIGNOUT,
        LEADERBOARD_DIA_SIGNIN, LEADERBOARD_DIA_SIGNEDOUT, LEADERBOARD_DIA_SIGNOUTFAILED,
        // the languages dialog
        LANGUAGES_DIA_EN, LANGUAGES_DIA_ES, LANGUAGES_DIA_JA, LANGUAGES_DIA_FR, LANGUAGES_DIA_RU,
        LANGUAGES_DIA_KO, LANGUAGES_DIA_TH, LANGUAGES_DIA_ID, LANGUAGES_DIA_GR,
    });
    // clang-format on

    // The names and descriptions of the businesses, managers and upgrades, numbered from 1 as the
    // designer data numbers them: "BUSINESS3_BUYTEXT", "MANAGER3_NAME", "UPGRADE3_NAME",
    // "UPGRADE3_DESCRIPTION".
    static constexpr int kNumberedTexts = 16;
    static std::string BusinessNameKey(int number) {
        return "BUSINESS" + std::to_string(number) + "_BUYTEXT";
    }
    static std::string ManagerNameKey(int number) { return "MANAGER" + std::to_string(number) + "_NAME"; }
    static std::string UpgradeNameKey(int number) { return "UPGRADE" + std::to_string(number) + "_NAME"; }
    static std::string UpgradeDescriptionKey(int number) {
        return "UPGRADE" + std::to_string(number) + "_DESCRIPTION";
    }
};

// ---- Preference entries with their value type ----
// A flag is stored either as the text "Yes"/"No" or as the integer 0/1, and each reader
// passes the value that an absent key stands for. Taking both from one entry keeps every
// reader and writer of a key on the same form and the same default:
//     prefs.GetString(Prefs::tutorialShowed.key, Prefs::tutorialShowed.absent) == kYes
inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";

struct IntPref {
    std::string_view key;
    int32_t absent;
};

struct StringPref {
    std::string_view key;
    std::string_view absent;
};

// A date-time kept as text. An absent key reads as the current date-time, which only the
// reader can supply.
struct DateTimePref {
    std::string_view key;
};

namespace Prefs {

inline constexpr IntPref tapCounterForReward{GameConstants::tapCounterForReward, 0};
inline constexpr StringPref showMoneyTree{GameConstants::showMoneyTree, kNo};
inline constexpr StringPref tutorialShowed{GameConstants::tutorialShowed, kNo};
inline constexpr StringPref collectCounter{GameConstants::collectCounter, kNo};
inline constexpr IntPref activePurchaseOnceOnly{GameConstants::activePurchaseOnceOnly, 0};
inline constexpr StringPref tutorialArrowShowed{GameConstants::tutorialArrowShowed, kNo};
// GameConstants::tutorialCollectShowed has no entry: nothing reads or writes it.
// A new player has not seen the reward-bird lesson, so the absent key reads "Yes".
inline constexpr StringPref birdFlyFirstTime{GameConstants::birdFlyFirstTime, kYes};
inline constexpr IntPref showSecondBusinessTutorial{GameConstants::showSecondBusinessTutorial, 0};
inline constexpr IntPref showSecondManagerTutorial{GameConstants::showSecondManagerTutorial, 0};
inline constexpr IntPref showSecondCollectTutorial{GameConstants::showSecondCollectTutorial, 0};
inline constexpr IntPref showRandomAwardTutorial{GameConstants::showRandomAwardTutorial, 0};
inline constexpr IntPref selectedLanguage{GameConstants::selectedLanguage, 0};
inline constexpr IntPref languageDialogShowed{GameConstants::languageDialogShowed, 0};

// Keys of the ads, remote values and consent, which have no GameConstants member.
inline constexpr DateTimePref appLaunchDate{"AppLaunchDate"};
inline constexpr DateTimePref time1ForNormalAds{"Time1ForNormalAds"};
inline constexpr IntPref enableAds{"EnableAds", 0};
inline constexpr StringPref startvideoAds{"StartvideoAds", kNo};
inline constexpr IntPref removeAds{"RemoveAds", 0};
inline constexpr IntPref consentValue{"ConsentValue", 0};  // 1 declined, 2 accepted

}  // namespace Prefs

}  // namespace game
