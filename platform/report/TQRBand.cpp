/*
 * Holds a band's controls and lays them out as items for one print. The band owns the controls
 * through controls_, whose order is the drawing order, and Adopt sets the parent_ link back to it.
 * Render runs each enabled control's Print on one shared context and output.
 */
#include "platform/report/TQRBand.h"

#include "platform/report/TQuickRep.h"
#include "platform/report/TReportDataSource.h"

#include <algorithm>

TQRBand::TQRBand(TQuickRep* report, TQRBandType type, double height)
    : BandType(type), Height(height), report_(report)
{
}

TQRBand::~TQRBand() = default;

void TQRBand::Adopt(std::unique_ptr<TQRPrintable> control)
{
    control->parent_ = this;
    controls_.push_back(std::move(control));
}

void TQRBand::Remove(TQRPrintable* control)
{
    std::erase_if(controls_, [control](const std::unique_ptr<TQRPrintable>& c) { return c.get() == control; });
}

// Rotates only the part from the control to the end, so the others keep their order: A, B, C
// becomes B, C, A for A.
void TQRBand::BringToFront(TQRPrintable* control)
{
    auto it = std::find_if(controls_.begin(), controls_.end(), [control](const auto& c) { return c.get() == control; });
    if (it != controls_.end())
        std::rotate(it, it + 1, controls_.end());
}

void TQRBand::SendToBack(TQRPrintable* control)
{
    auto it = std::find_if(controls_.begin(), controls_.end(), [control](const auto& c) { return c.get() == control; });
    if (it != controls_.end())
        std::rotate(controls_.begin(), it, it + 1);
}

TQRPrintable* TQRBand::FindControl(const QString& name) const
{
    for (const auto& c : controls_)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

double TQRBand::Width() const
{
    return report_ ? report_->Page.PrintableWidth() : 0;
}

double TQRBand::RightmostControl() const
{
    double right = 0;
    for (const auto& c : controls_)
        if (c->Enabled)
            right = std::max(right, c->Right());
    return right;
}

TQRBandOutput TQRBand::Render(TQRPrintContext& context)
{
    TQRBandOutput output;
    output.Items.reserve(lastItemCount_);
    output.Height = Height;
    context.Band = this;
    context.BandWidth = Width();
    for (const auto& c : controls_)
        if (c->Enabled)
            c->Print(context, output);
    // Drawn last because a control's Print may raise output.Height: a 10 mm band stretched to 14
    // gets its bottom line at 14.
    TQRPrintable::PrintFrame(Frame, QRectF(0, 0, context.BandWidth, output.Height), output);
    // Controls add their cut heights in drawing order, not from top to bottom.
    std::sort(output.Breaks.begin(), output.Breaks.end());
    lastItemCount_ = output.Items.size();
    return output;
}

QVariant TQRGroup::Key(const TReportDataSource& row) const
{
    if (KeyFunction)
        return KeyFunction(row);
    return row.FieldValue(Expression);
}
