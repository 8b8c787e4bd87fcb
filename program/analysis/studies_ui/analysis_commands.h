#pragma once
// Installs the analysis windows on the price window's commands: Black &
// Scholes, correlation, statistics and the compare window, which opens
// through the compare template that compareTemplate gives. An empty function
// removes the commands again.
#include <functional>

class CDocTemplate;

void InstallAnalysisStudyCommands(std::function<CDocTemplate*()> compareTemplate);
