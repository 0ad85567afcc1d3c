#pragma once

#include "platform/ui/Dialogs.h"

// The real dialogs: QMessageBox, QInputDialog and QFileDialog, parented to the active window.
// Without a QApplication nothing can be shown: the box is refused (cancel answer) with a warning.
class WidgetDialogService : public DialogService {
public:
    static WidgetDialogService& Instance();

    int Message(const MessageRequest& request) override;
    bool Input(InputRequest& request) override;
    bool File(FileRequest& request) override;
};
