#include "framework/ShowModal.h"

#include <QDialog>

namespace {
TShowModalHandler& installed()
{
    static TShowModalHandler handler;
    return handler;
}
}  // namespace

int ShowModal(QDialog& form)
{
    const TShowModalHandler handler = installed();  // a copy: the handler may replace itself
    if (handler)
        return handler(form);
    return form.exec();
}

TShowModalHandler SetShowModalHandler(TShowModalHandler handler)
{
    TShowModalHandler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}
