#pragma once

// The serial barcode reader of the modality form: its design settings, the workstation's stored
// settings (KORVU_PCP.PARAMETRO_BALANCA, one row per company and workstation), which barcode box
// of the paying bank's tab receives a scanned code, and the lamps that show whether the reader
// is connected. The port, its CR LF framing and its set-up dialog are platform/serial's.

#include "platform/serial/ConfiguracaoSerial.h"

#include <QLabel>
#include <QString>
#include <QVariant>

// "COM2", 9600 baud, 8 data bits, one stop bit, no parity, hardware flow control (the reader's
// output CTS and RTS handshake).
TConfiguracaoSerial ConfiguracaoPadraoLeitorCodBar();

class TDataSet;

// The six settings of the workstation's row (the form's Q_ParametroPerifericos).
TParametrosLeitor ParametrosLeitorDaLinha(const TDataSet& linha);
// Stores the settings chosen in the set-up dialog as the workstation's row (created when it has
// none), so that the next show of the form opens the reader with them.
void GravaParametrosLeitorCodBar(const QVariant& empresa, const QString& estacao, const TConfiguracaoSerial& c);

// Which box of the paying bank's tab takes a scanned code: the entry box of the boleto sheet,
// the barcode box of the bills and taxes sheet (form of payment "11" of the banks that have one),
// or none (a bank without a barcode sheet).
enum class TRotaLeitorCodBar { Nenhuma, Boleto, Contas };
TRotaLeitorCodBar RotaLeitorCodBar(int bancoModalidade, const QString& leiautePagfor, const QString& modalidade);

QString MensagemFalhaLeitorCodBar();
QString MensagemBancoLeitorCodBar();

// A small round lamp, green while the reader is connected, with its label beside it
// ("Leitor CodBar ativado" / "Leitor CodBar desativado").
class TComLed : public QLabel {
    Q_OBJECT
public:
    TComLed(QLabel* rotulo, QWidget* parent = nullptr);
    void Liga(bool ligado);
    bool Ligado() const { return ligado_; }
    QLabel* Rotulo() const { return rotulo_; }

private:
    QLabel* rotulo_;
    bool ligado_ = false;
};
