#pragma once
// The open documents of the program, which every document type searches for
// the price documents and portfolios it works with.
#include "zarray.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;

// A new array of the documents of every template, in template order and each
// template's document order, whose run-time class name equals className
// exactly (every document when className is null). Never null.
std::unique_ptr<ZArray<CDocument*>> GetOpenDocuments(const std::vector<CDocTemplate*>& templates,
                                                     const char* className);
