#pragma once
// The sector window as the application registers it: the parts of its template.
#include <memory>

class CDocument;
class CMDIChildWnd;
class CView;

std::unique_ptr<CDocument> NewSectorDocument();
CMDIChildWnd* NewSectorFrame();
CView* NewSectorView();
