#include "app_strategy_host.h"

#include "main_frame.h"
#include "quorin_app.h"
#include "strategy_catalog.h"
#include "strategy_deposit_dialog.h"

#include <QApplication>

#include <climits>

ZAppStrategyHost::ZAppStrategyHost(CQuorinApp& app) : m_app(app), m_previous(SetStrategyHost(this)) {}

ZAppStrategyHost::~ZAppStrategyHost()
{
    while (!m_levels.empty())
        EndProgress();
    while (m_waitCursors > 0)
        EndWaitCursor();
    SetStrategyHost(m_previous);
}

std::optional<ZDepositAnswer> ZAppStrategyHost::AskDeposit(int strikeStep, double maxTransaction, int amountStart)
{
    ZStrategyDeposit dialog(strikeStep, maxTransaction, amountStart, m_app.MainFrame());
    const int deposit = dialog.Ask();
    if (deposit <= 0)
        return std::nullopt;
    return ZDepositAnswer{deposit, strikeStep};
}

void ZAppStrategyHost::BeginProgress(const std::string& text)
{
    m_levels.push_back(m_app.BeginProgress(text.c_str()));
}

bool ZAppStrategyHost::StepProgress(std::size_t position, std::size_t length)
{
    if (m_levels.empty())
        return false;
    const std::size_t scale = length > INT_MAX ? length / INT_MAX + 1 : 1;
    return m_app.StepProgress(m_levels.back(), static_cast<int>(position / scale), static_cast<int>(length / scale));
}

void ZAppStrategyHost::EndProgress()
{
    if (m_levels.empty())
        return;
    m_app.EndProgress(m_levels.back());
    m_levels.pop_back();
}

void ZAppStrategyHost::BeginWaitCursor()
{
    ++m_waitCursors;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ZAppStrategyHost::EndWaitCursor()
{
    if (m_waitCursors == 0)
        return;
    --m_waitCursors;
    QApplication::restoreOverrideCursor();
}

std::string ZAppStrategyHost::GetDataPath(const std::string& name)
{
    return m_app.GetDataPath(name);
}

std::string ZAppStrategyHost::FindStrategyDescriptor(const std::string& key)
{
    const ZStrategyCatalog* catalog = m_app.StrategyCatalog();
    return catalog ? catalog->FindDescriptor(key) : std::string();
}
