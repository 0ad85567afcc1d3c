#pragma once

#include "platform/serial/ConfiguracaoSerial.h"
#include "platform/serial/EnquadramentoPacote.h"

#include <QObject>

class QSerialPort;

// A reader on a serial port: the port, its packet framing and its connection state.
//
// What a caller gives: the framing at creation; the settings (Configura) before Abre, usually
// its design values passed through AplicaParametrosLeitor with the workstation's row. Abre
// throws an Exception in Portuguese naming the port and the cause when the port cannot be
// opened; the port then stays closed. Packets arrive on the user-interface thread: Pacote with
// the text of each valid packet, PacoteInvalido with the reason of each broken one (and of a
// read error of the port), EstadoMudou after every open and close (a lamp follows it).
class TLeitorSerial : public QObject {
    Q_OBJECT
public:
    explicit TLeitorSerial(TEnquadramento enquadramento, QObject* parent = nullptr);
    ~TLeitorSerial() override;

    void Configura(const TConfiguracaoSerial& c);
    const TConfiguracaoSerial& Configuracao() const { return configuracao_; }
    void Abre();
    void Fecha();
    bool Aberto() const;
    const TEnquadramento& Enquadramento() const { return framer_.Enquadramento(); }

signals:
    void Pacote(const QString& texto);
    void PacoteInvalido(const QString& motivo);
    void EstadoMudou(bool aberto);

private:
    void leDados();
    void erroPorta();

    QSerialPort* porta_;
    TConfiguracaoSerial configuracao_;
    TEnquadramentoPacote framer_;
};
