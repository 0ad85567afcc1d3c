#pragma once

#include "platform/serial/ConfiguracaoSerial.h"

#include <QDialog>

class QComboBox;

// The port set-up dialog of a serial reader ("Configurar", "Leitor"): port, rate, data bits,
// stop bits, parity and flow control. What a caller gives: the settings in force; on OK the
// dialog holds the chosen ones (Configuracao), which the caller applies to its port in memory.
class TDialogoPortaSerial : public QDialog {
    Q_OBJECT
public:
    explicit TDialogoPortaSerial(const TConfiguracaoSerial& atual, QWidget* parent = nullptr);

    TConfiguracaoSerial Configuracao() const;

    QComboBox* cbPorta;
    QComboBox* cbBitsSegundo;
    QComboBox* cbBitsDados;
    QComboBox* cbBitsParada;
    QComboBox* cbParidade;
    QComboBox* cbControleFluxo;
};
