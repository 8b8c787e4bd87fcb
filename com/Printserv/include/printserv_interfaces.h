#pragma once
// The print component's interface, as the program's windows call it. One
// object of class CLSID_Printserv ("Vendrel.Printserv") composes one report:
// Init names the stored layout, the Add calls fill up to 100 item places in
// printing order, Print shows the print dialog with its preview (atOnce 0) or
// prints at once with the stored layout. The object also offers ILanguage
// and is a connection-point container with one point, for IAuxSink.
//
// Grid arguments are the caller's own grids: the component changes their
// hidden columns, fonts and widths while Print runs and puts them back before
// it returns, so they must stay alive and keep their shape until then.
#include "com_interfaces.h"

#include <string>

class CvsFlexGrid;
class QWidget;

inline constexpr CLSID CLSID_Printserv = MakeGuid("7c2d9e41-5b08-4f3a-a6d2-3e9b71c4f501");
inline constexpr IID IID_IPrintserv = MakeGuid("7c2d9e42-5b08-4f3a-a6d2-3e9b71c4f501");

struct IPrintserv : IUnknown {
    // Names the layout (Software\Vendrel\<application>\Printserv\<document>).
    virtual HRESULT Init(const std::string& application, const std::string& document) = 0;
    // E_OUTOFMEMORY when all 100 places are taken, for each Add.
    virtual HRESULT AddText(const std::string& text) = 0;
    // The bitmap is read at once: the caller may delete the file afterwards.
    virtual HRESULT AddPicture(const std::string& bmpPath) = 0;
    virtual HRESULT AddGrid(CvsFlexGrid* grid) = 0;
    // count grids read row by row, stride to a row; a printed table joins one
    // column's grids over at most perTable rows. The array must outlive Print.
    virtual HRESULT AddGridMatrix(CvsFlexGrid** grids, int count, int stride, int perTable) = 0;
    // S_OK when something was printed, S_FALSE when the user closed the
    // dialog without printing, E_FAIL when there is no printer or printing
    // failed.
    virtual HRESULT Print(int atOnce) = 0;
    // "left|centre|right".
    virtual HRESULT SetHeader(const std::string& text) = 0;
    virtual HRESULT SetFooter(const std::string& text) = 0;
    // The printer the dialog starts with; a name ending in ".pdf" is a PDF
    // file. Empty: as if never called.
    virtual HRESULT SetDevice(const std::string& printer) = 0;
    // 0 portrait, 1 landscape; replaces the stored orientation.
    virtual HRESULT SetOrientation(int orientation) = 0;
    // 1 to 18 (9 is A4); replaces the stored paper format.
    virtual HRESULT SetPaperFormat(int format) = 0;
    virtual HRESULT SetReservedText(const std::string& text) = 0;

protected:
    ~IPrintserv() = default;
};

// The window the print dialog opens over, apart from IPrintserv so that its
// methods keep their order. Without one the dialog stands on the screen.
inline constexpr IID IID_IPrintOwner = MakeGuid("7c2d9e43-5b08-4f3a-a6d2-3e9b71c4f501");

struct IPrintOwner : IUnknown {
    // The owner must outlive Print; null forgets it.
    virtual HRESULT SetOwner(QWidget* owner) = 0;

protected:
    ~IPrintOwner() = default;
};
