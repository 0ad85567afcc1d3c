#include "platform/serial/LeitorSerial.h"

#include "platform/core/Exception.h"

#include <QSerialPort>

TLeitorSerial::TLeitorSerial(TEnquadramento enquadramento, QObject* parent)
    : QObject(parent), porta_(new QSerialPort(this)), framer_(std::move(enquadramento))
{
    connect(porta_, &QSerialPort::readyRead, this, &TLeitorSerial::leDados);
    connect(porta_, &QSerialPort::errorOccurred, this, &TLeitorSerial::erroPorta);
}

TLeitorSerial::~TLeitorSerial()
{
    // Closing here, not in QSerialPort's own destructor, so that no signal reaches a half-destroyed owner.
    porta_->blockSignals(true);
    if (porta_->isOpen())
        porta_->close();
}

void TLeitorSerial::Configura(const TConfiguracaoSerial& c)
{
    configuracao_ = c;
}

bool TLeitorSerial::Aberto() const { return porta_->isOpen(); }

void TLeitorSerial::Abre()
{
    Fecha();
    const TConfiguracaoSerial& c = configuracao_;
    if (c.Porta.trimmed().isEmpty())
        throw Exception(QStringLiteral("Nenhuma porta serial foi configurada para o leitor."));
    porta_->setPortName(c.Porta);
    framer_.Limpa();
    if (!porta_->open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir a porta serial %1: %2.").arg(c.Porta, porta_->errorString()));
    const bool ok = porta_->setBaudRate(c.BitsSegundo) && porta_->setDataBits(c.BitsDados) && porta_->setStopBits(c.BitsParada)
                 && porta_->setParity(c.Paridade) && porta_->setFlowControl(c.ControleFluxo);
    if (!ok) {
        const QString erro = porta_->errorString();
        porta_->close();
        throw Exception(QStringLiteral("A porta serial %1 recusou a configuração do leitor: %2.").arg(c.Porta, erro));
    }
    if (c.ControleFluxo != QSerialPort::HardwareControl) {
        // The readers take no hardware handshake then: DTR and RTS stay off.
        porta_->setDataTerminalReady(false);
        porta_->setRequestToSend(false);
    }
    porta_->clearError();
    emit EstadoMudou(true);
}

void TLeitorSerial::Fecha()
{
    if (!porta_->isOpen())
        return;
    porta_->close();
    framer_.Limpa();
    emit EstadoMudou(false);
}

void TLeitorSerial::leDados()
{
    for (const TPacoteSerial& p : framer_.Recebe(porta_->readAll())) {
        if (p.Valido)
            emit Pacote(p.Texto);
        else
            emit PacoteInvalido(p.Motivo);
    }
}

void TLeitorSerial::erroPorta()
{
    // Only what costs a reading is reported: a device without modem lines (a pseudo-terminal, some
    // USB adapters) refuses DTR and RTS, which a reader does without.
    const QSerialPort::SerialPortError e = porta_->error();
    if ((e != QSerialPort::ReadError && e != QSerialPort::ResourceError) || !porta_->isOpen())
        return;
    const QString texto = porta_->errorString();
    porta_->clearError();
    emit PacoteInvalido(QStringLiteral("Erro na porta serial %1: %2.").arg(configuracao_.Porta, texto));
    if (e == QSerialPort::ResourceError)  // the device went away: the port is closed
        Fecha();
}
