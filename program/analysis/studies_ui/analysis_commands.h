#pragma once
// Installs the analysis windows on the price window's commands: Black &
// Scholes, correlation and statistics; install false removes them again.
void InstallAnalysisStudyCommands(bool install);
