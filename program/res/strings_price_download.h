/*
 * Gives the texts of the price download dialog their numeric ids and pairs those ids with wording
 * in two languages. The constants in res_ids act as keys, and kPriceDownloadStrings holds one row
 * for each IDS_DL_ constant, next to rows for the caption and the controls, whose keys are built
 * from the dialog id and a control id. Texts with %1, %2 or %3 are templates, so whoever shows
 * them has to fill in the values first.
 */
#pragma once
// The texts of the price download dialog and its run log, Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

inline constexpr unsigned IDD_DOWNLOADVALUES = 406;

// Controls of the dialog.
inline constexpr unsigned IDC_DL_LOG = 1878;
// Neither this control nor IDC_DL_LOG has a row in the table below, so there is no fixed caption
// here to translate for them.
inline constexpr unsigned IDC_DL_STATUS = 1879;
// Control ids need to be unique only within one dialog: 1312 is Start here but Remove in
// IDD_DIVIDEND. That is why the table keys a control text by dialog and control together.
inline constexpr unsigned IDC_DL_START = 1312;
inline constexpr unsigned IDC_DL_QUOTEFETCH = 1313;
inline constexpr unsigned IDC_DL_MESSAGES = 1311;

// This is a free string, not tied to a control through DialogTextId. It marks the same letter S as
// the Start text, so showing both at once would give two controls the same shortcut.
inline constexpr unsigned IDS_DL_STOP = 21004902;
inline constexpr unsigned IDS_DL_MESSAGES_TIP = 21004906;

inline constexpr unsigned IDS_DL_LATEST_IN_FILE = 21004910;
inline constexpr unsigned IDS_DL_LATEST_ON_SITE = 21004911;
// The Dutch "t/m" includes the day it names, so %1 should be the last day covered, not the day
// after it. IDS_DL_PERIOD instead takes the name of the period itself.
inline constexpr unsigned IDS_DL_DAILY = 21004912;
inline constexpr unsigned IDS_DL_PERIOD = 21004913;
inline constexpr unsigned IDS_DL_NOT_AVAILABLE = 21004914;
inline constexpr unsigned IDS_DL_NO_RECENT = 21004915;
inline constexpr unsigned IDS_DL_CANNOT_OPEN = 21004916;
inline constexpr unsigned IDS_DL_BAD_ARCHIVE = 21004917;
inline constexpr unsigned IDS_DL_MERGE_FAILED = 21004918;
inline constexpr unsigned IDS_DL_WENT_WRONG = 21004919;
inline constexpr unsigned IDS_DL_NO_ZIP = 21004920;
inline constexpr unsigned IDS_DL_NO_DOWNLOAD = 21004921;
inline constexpr unsigned IDS_DL_NO_QUOTEFETCH = 21004922;
inline constexpr unsigned IDS_DL_START_QUOTEFETCH = 21004923;
inline constexpr unsigned IDS_DL_QUOTES_IN = 21004924;
inline constexpr unsigned IDS_DL_UP_TO_DATE = 21004925;
inline constexpr unsigned IDS_DL_INTERRUPTED = 21004926;

// The text quotes the path through the settings and the label of the field. If either is renamed
// there, this text and IDS_DL_BAD_SERVER have to follow in both languages.
inline constexpr unsigned IDS_DL_NO_SERVER = 21004930;
inline constexpr unsigned IDS_DL_BAD_SERVER = 21004931;
// The languages use the values in a different order, so the numbers must be matched by meaning: %1
// is the archive, %2 the expected file, %3 what was found. With A, B and C, English reads "Archive
// A holds C instead of the price file B".
inline constexpr unsigned IDS_DL_UNEXPECTED_ENTRY = 21004932;
// The unit is part of the text, so %2 is a bare number of megabytes: 50 gives "larger than 50 MB".
inline constexpr unsigned IDS_DL_TOO_LARGE = 21004933;
inline constexpr unsigned IDS_DL_NOT_NEWER = 21004934;
inline constexpr unsigned IDS_DL_NO_QUOTES = 21004935;
inline constexpr unsigned IDS_DL_NO_TEMP = 21004936;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The array length is deduced from the rows, so adding one needs no count to be changed. Dutch
// comes before English in a row; both are plain strings, so swapping them would still compile.
inline constexpr std::array kPriceDownloadStrings{
    BilingualString{DialogCaptionId(IDD_DOWNLOADVALUES), "Download en verwerk koersen", "Download and process prices"},
    BilingualString{DialogTextId(IDD_DOWNLOADVALUES, IDC_DL_START), "&Start", "&Start"},
    BilingualString{DialogTextId(IDD_DOWNLOADVALUES, IDC_DL_QUOTEFETCH), "Quote&Fetch", "Quote&Fetch"},
    BilingualString{DialogTextId(IDD_DOWNLOADVALUES, 57670), "&Help", "&Help"},
    BilingualString{DialogTextId(IDD_DOWNLOADVALUES, IDC_DL_MESSAGES), "&Meldingen", "&Messages"},
    BilingualString{IDS_DL_STOP, "&Stop", "&Stop"},
    BilingualString{IDS_DL_MESSAGES_TIP, "Open de meldingen van de import", "Open the messages of the import"},

    BilingualString{IDS_DL_LATEST_IN_FILE, "Meest recente datum in koersbestand: %1", "Latest date in the price file: %1"},
    BilingualString{IDS_DL_LATEST_ON_SITE, "Meest recente koersdatum Quorinsite: %1", "Latest price date on the Quorin site: %1"},
    BilingualString{IDS_DL_DAILY, "Download dagkoersen t/m %1", "Downloading daily prices up to %1"},
    BilingualString{IDS_DL_PERIOD, "Download koersen van %1", "Downloading the prices of %1"},
    BilingualString{IDS_DL_NOT_AVAILABLE, "Koersen niet beschikbaar", "Prices not available"},
    BilingualString{IDS_DL_NO_RECENT, "Geen recente koersen beschikbaar", "No recent prices available"},
    BilingualString{IDS_DL_CANNOT_OPEN, "Kan gedownload bestand niet openen", "Cannot open the downloaded file"},
    BilingualString{IDS_DL_BAD_ARCHIVE, "Probleem met gedownload koersbestand", "Problem with the downloaded price file"},
    BilingualString{IDS_DL_MERGE_FAILED, "Probleem met het verwerken van het gedownloade koersbestand",
                    "Problem processing the downloaded price file"},
    BilingualString{IDS_DL_WENT_WRONG, "Er is iets fout gegaan met het downloaden en verwerken",
                    "Something went wrong while downloading and processing"},
    BilingualString{IDS_DL_NO_ZIP, "Probleem met zipcomponent", "Problem with the ZIP component"},
    BilingualString{IDS_DL_NO_DOWNLOAD, "Probleem met downloadcomponent", "Problem with the download component"},
    BilingualString{IDS_DL_NO_QUOTEFETCH, "Probleem met quotefetch component", "Problem with the QuoteFetch component"},
    BilingualString{IDS_DL_START_QUOTEFETCH, "Start QuoteFetch", "Starting QuoteFetch"},
    BilingualString{IDS_DL_QUOTES_IN, "Koersen gedownload in %1", "Prices downloaded into %1"},
    BilingualString{IDS_DL_UP_TO_DATE, "Koersen zijn bijgewerkt", "Prices are up to date"},
    BilingualString{IDS_DL_INTERRUPTED, "Onderbroken", "Interrupted"},

    BilingualString{IDS_DL_NO_SERVER,
                    "Geen koersenserver ingesteld: vul het adres in bij Instellingen, Gegevens, \"Adres van de koersenserver\"",
                    "No price server set: fill in its address under Settings, Data, \"Address of the price server\""},
    BilingualString{IDS_DL_BAD_SERVER,
                    "Het adres van de koersenserver (%1) moet met https:// beginnen; pas het aan bij Instellingen, Gegevens",
                    "The address of the price server (%1) must begin with https://; change it under Settings, Data"},
    BilingualString{IDS_DL_UNEXPECTED_ENTRY, "Archief %1 bevat niet het koersbestand %2 maar %3; niet verwerkt",
                    "Archive %1 holds %3 instead of the price file %2; not processed"},
    BilingualString{IDS_DL_TOO_LARGE, "Archief %1 is groter dan %2 MB; niet verwerkt",
                    "Archive %1 is larger than %2 MB; not processed"},
    BilingualString{IDS_DL_NOT_NEWER, "Archief %1 bevat geen nieuwere koersen; download gestopt",
                    "Archive %1 holds no newer prices; download stopped"},
    BilingualString{IDS_DL_NO_QUOTES, "QuoteFetch heeft geen koersen opgehaald; geen import",
                    "QuoteFetch fetched no prices; nothing imported"},
    BilingualString{IDS_DL_NO_TEMP, "Kan geen tijdelijke map voor de download maken",
                    "Cannot create a temporary folder for the download"},
};

}  // namespace program_strings
