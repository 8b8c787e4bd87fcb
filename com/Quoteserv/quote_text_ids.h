#pragma once
// The numbers of the quote download component's texts, shared by its
// built-in Dutch resources and its English resource module. A dialog's own
// texts are numbered by the dialog's template (resource_table.h).

namespace quoteserv {

enum TextId : unsigned {
    IdsAboutMenu = 7002,
    IdsTestModeMenu = 7003,
    IdsNotDownloaded = 7004,
    IdsNoConnectionKind = 7005,
    IdsVia = 7006,
    IdsEnterUrlFirst = 7007,
    IdsSelectToModify = 7008,
    IdsAskModify = 7009,
    IdsYes = 7010,
    IdsNo = 7011,
    IdsMethodLine = 7012,
    IdsFileNameLine = 7013,
    IdsSelectToDelete = 7014,
    IdsAskDelete = 7015,
    IdsCannotWrite = 7016,
    IdsSelectScript = 7017,
    IdsSelectUrlFirst = 7018,
    IdsNoBrowser = 7019,
    IdsNoDownload = 7020,
    IdsFetched = 7021,
    IdsAllProcessed = 7022,
    IdsSettingsPage = 7023,
    IdsSettingsTip = 7024,
    IdsResultLabel = 7025,
    IdsResultTitle = 7026,
    IdsStartLabel = 7027,
    IdsAutoDisconnectLabel = 7028,
    IdsDateArchiveLabel = 7029,
    IdsVerboseLabel = 7030,
    IdsStopLabel = 7031,
    IdsRetryLabel = 7032,
    IdsMaxretryLabel = 7033,
    IdsConnections = 7034,
    IdsDoneWord = 7035,
    IdsScriptDone = 7036,
    IdsPageMissing = 7037,
    IdsNoControl = 7038,
    IdsCannotOpen = 7039,

    // Texts of this system's own.
    IdsTimeout = 7100,
    IdsNoUrl = 7101,
    IdsBadMethod = 7102,
    IdsNoTable = 7103,
    IdsNoCell = 7104,
    IdsNoValue = 7105,
    IdsBadDate = 7106,
    IdsFormatMissing = 7107,
    IdsBadCellRef = 7108,
    IdsCannotWriteOutput = 7109,
    IdsOnlyWebAddresses = 7111,
    IdsResultMissing = 7112,
    IdsScriptCopied = 7114,
    IdsBadOptionKeys = 7116,
    IdsBadDirectValue = 7117,
    IdsMoreMenu = 7118,
    IdsMoreTip = 7119,
};

// Dialog templates.
enum TemplateId : unsigned {
    DlgMain = 7000,
    DlgDisconnect = 7003,
    DlgAbout = 7004,
    DlgTestmode = 7005,
    DlgFiles = 7006,
    DlgBlanks = 7009,
    DlgScripts = 7010,
};

} // namespace quoteserv
