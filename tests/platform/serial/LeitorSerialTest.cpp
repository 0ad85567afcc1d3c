/*
 * Drives the serial reader through a real terminal device: bytes written to one end of a
 * pseudo-terminal must come out as signals of the reader on the other. A test connects a recorder
 * first, then configures and opens the reader, so that the opening itself is recorded too.
 * Incoming data is handled by the event loop, so the tests turn it until the expected packet is
 * there or the time is up.
 */
#include "platform/core/Exception.h"
#include "platform/serial/LeitorSerial.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <functional>

namespace {

// A pseudo-terminal pair: the test writes what the reader would send into the master side,
// the reader opens the slave side as its serial port.
class PseudoTerminal {
public:
    // When openpty fails the name stays empty and both descriptors stay at -1, which the
    // destructor skips.
    PseudoTerminal()
    {
        char nome[256] = {};
        if (openpty(&mestre_, &escravo_, nome, nullptr, nullptr) == 0)
            nome_ = QString::fromLocal8Bit(nome);
    }
    ~PseudoTerminal()
    {
        if (mestre_ >= 0)
            ::close(mestre_);
        if (escravo_ >= 0)
            ::close(escravo_);
    }
    const QString& Nome() const { return nome_; }
    // A short write counts as a failure. ASSERT_EQ returns from this function alone, so the
    // calling test carries on with the failure recorded.
    void Escreve(const QByteArray& b) const { ASSERT_EQ(::write(mestre_, b.constData(), b.size()), b.size()); }

private:
    int mestre_ = -1;
    // Held open for the object's whole life, so the terminal still has an open slave side after
    // the reader closes its own.
    int escravo_ = -1;
    QString nome_;
};

// Turns the event loop in slices of up to 20 ms until pronto holds or ms has passed. The condition
// is asked once more at the end, so one met during the last slice still counts.
bool esperaAte(const std::function<bool()>& pronto, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

// Keeps the reader's signals in order of arrival. The lambdas hold this, so they fill the object
// Liga was called on, not a copy of it.
struct Registro {
    QStringList pacotes, invalidos;
    QList<bool> estados;
    void Liga(TLeitorSerial& l)
    {
        QObject::connect(&l, &TLeitorSerial::Pacote, [this](const QString& t) { pacotes << t; });
        QObject::connect(&l, &TLeitorSerial::PacoteInvalido, [this](const QString& m) { invalidos << m; });
        QObject::connect(&l, &TLeitorSerial::EstadoMudou, [this](bool a) { estados << a; });
    }
};

// A pseudo-terminal takes the rate, the parity and the stop bits, but always works with 8 data bits.
TConfiguracaoSerial naPorta(const QString& porta)
{
    TConfiguracaoSerial c;
    c.Porta = porta;
    c.BitsSegundo = 2400;
    c.BitsDados = QSerialPort::Data8;
    return c;
}

TEST(LeitorSerial, LeOPacoteCMC7EscritoNoPseudoTerminal)
{
    // Declared before the reader and so destroyed after it: the terminal outlasts the open port.
    PseudoTerminal pty;
    ASSERT_FALSE(pty.Nome().isEmpty());
    TLeitorSerial leitor(EnquadramentoCMC7());
    Registro r;
    r.Liga(leitor);
    leitor.Configura(naPorta(pty.Nome()));
    leitor.Abre();
    EXPECT_TRUE(leitor.Aberto());
    // Read without turning the event loop, so the state change must be reported before Abre
    // returns.
    EXPECT_EQ(r.estados, QList<bool>{true});

    // The start mark takes just the first "<"; the second one belongs to the text.
    pty.Escreve(QByteArray("\x02<<34102910<0180000035>7000005209:\x03"));
    ASSERT_TRUE(esperaAte([&] { return !r.pacotes.isEmpty(); }));
    EXPECT_EQ(r.pacotes, QStringList{QStringLiteral("<34102910<0180000035>7000005209")});

    // A packet cut by a new start is reported, and the next one still read.
    pty.Escreve(QByteArray("\x02<1234\x02<99:\x03"));
    // The broken packet comes earlier in the stream, so once the second good one is in, the
    // invalid count can be checked without another wait.
    ASSERT_TRUE(esperaAte([&] { return r.pacotes.size() == 2; }));
    EXPECT_EQ(r.invalidos.size(), 1) << r.invalidos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(r.pacotes.last(), QStringLiteral("99"));

    leitor.Fecha();
    EXPECT_FALSE(leitor.Aberto());
    EXPECT_EQ(r.estados, (QList<bool>{true, false}));
}

TEST(LeitorSerial, CodigoDeBarrasTerminadoPorCrLf)
{
    PseudoTerminal pty;
    TLeitorSerial leitor(EnquadramentoCodigoBarras());
    Registro r;
    r.Liga(leitor);
    leitor.Configura(naPorta(pty.Nome()));
    leitor.Abre();
    pty.Escreve("23793381286000782713695000063305975520000370000\r\n");
    ASSERT_TRUE(esperaAte([&] { return !r.pacotes.isEmpty(); }));
    EXPECT_EQ(r.pacotes.first(), QStringLiteral("23793381286000782713695000063305975520000370000"));
}

TEST(LeitorSerial, PortaQueNaoAbreEhRecusadaComAPortaNaMensagem)
{
    TLeitorSerial leitor(EnquadramentoCMC7());
    Registro r;
    r.Liga(leitor);
    leitor.Configura(naPorta(QStringLiteral("/dev/korvu-sem-leitor")));
    // Caught by hand because the message matters too: it must begin with this text and the port
    // name, while what follows is free.
    try {
        leitor.Abre();
        FAIL() << "abriu uma porta que não existe";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível abrir a porta serial /dev/korvu-sem-leitor"))) << e.what();
    }
    EXPECT_FALSE(leitor.Aberto());
    // A failed opening reports no state change, not even a false.
    EXPECT_TRUE(r.estados.isEmpty());

    leitor.Configura(naPorta(QString()));
    EXPECT_THROW(leitor.Abre(), Exception);
}

}  // namespace
