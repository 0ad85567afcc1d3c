/*
 * Table-driven checks of the two steps between a stored reader setup and a finished packet: laying
 * stored parameters over a base serial configuration, and cutting raw bytes into packets. In the
 * first table a row states its expected value as the base plus a few changes, and whole
 * configurations are compared. In the second, a row feeds its chunks to a framer of its own, and
 * good and broken packets end up in one ordered list. No port is opened, so the tests need neither
 * a device nor an event loop.
 */
#include "platform/serial/ConfiguracaoSerial.h"
#include "platform/serial/EnquadramentoPacote.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The CMC7 reader's design values.
TConfiguracaoSerial projetoCMC7()
{
    // Stop bits, parity and flow control stay at the defaults of TConfiguracaoSerial, so rows that
    // expect the design values rest on those defaults too.
    TConfiguracaoSerial c;
    c.Porta = QStringLiteral("COM2");
    c.BitsSegundo = 2400;
    c.BitsDados = QSerialPort::Data7;
    return c;
}

// One case: parametros is laid over projetoCMC7() and the outcome must equal esperado. nome goes
// to SCOPED_TRACE, so a failure says which row it came from.
struct TLinhaConfiguracao {
    const char* nome;
    TParametrosLeitor parametros;
    TConfiguracaoSerial esperado;
};

// Gives an expected value by letting muda edit a copy of the base, so a row spells out just what
// should differ from it.
TConfiguracaoSerial com(std::function<void(TConfiguracaoSerial&)> muda)
{
    TConfiguracaoSerial c = projetoCMC7();
    muda(c);
    return c;
}

TEST(ConfiguracaoSerial, CadaValorGravadoMudaSoOQueConhece)
{
    using P = TParametrosLeitor;
    // A null QVariant is a parameter with no stored value. The rows give them in the order port,
    // bits per second, data bits, stop bits, parity, flow control.
    const QVariant nulo;
    // Numbers may come as text: " 5 " gives Data5 despite the blanks, and "1,5" and 1.5 both give
    // OneAndHalfStop. A value that isn't recognised leaves its field as it was: 115200 is refused
    // although it is a whole number, and "Impar" without its accent is not "Ímpar". Stop bits of 0
    // or empty text must not turn into two, nor empty parity into space parity.
    const TLinhaConfiguracao linhas[] = {
        {"linha vazia: fica o projeto", P{}, projetoCMC7()},
        {"tudo preenchido",
         P{QStringLiteral("/dev/ttyUSB0"), 9600, 8, 2, QStringLiteral("Par"), QStringLiteral("Hardware")},
         com([](auto& c) {
             c.Porta = QStringLiteral("/dev/ttyUSB0");
             c.BitsSegundo = 9600;
             c.BitsDados = QSerialPort::Data8;
             c.BitsParada = QSerialPort::TwoStop;
             c.Paridade = QSerialPort::EvenParity;
             c.ControleFluxo = QSerialPort::HardwareControl;
         })},
        {"números como texto", P{nulo, QStringLiteral("19200"), QStringLiteral(" 5 "), QStringLiteral("1,5"), nulo, nulo},
         com([](auto& c) {
             c.BitsSegundo = 19200;
             c.BitsDados = QSerialPort::Data5;
             c.BitsParada = QSerialPort::OneAndHalfStop;
         })},
        {"1.5 como número", P{nulo, nulo, nulo, 1.5, nulo, nulo}, com([](auto& c) { c.BitsParada = QSerialPort::OneAndHalfStop; })},
        {"taxa fora da lista fica", P{nulo, 115200, nulo, nulo, nulo, nulo}, projetoCMC7()},
        {"taxa não inteira fica", P{nulo, 9600.5, nulo, nulo, nulo, nulo}, projetoCMC7()},
        {"bits de dados 9 ficam", P{nulo, nulo, 9, nulo, nulo, nulo}, projetoCMC7()},
        {"bits de dados 4 ficam", P{nulo, nulo, 4, nulo, nulo, nulo}, projetoCMC7()},
        {"parada 0 não dá duas", P{nulo, nulo, nulo, 0, nulo, nulo}, projetoCMC7()},
        {"parada vazia não dá duas", P{nulo, nulo, nulo, QStringLiteral(""), nulo, nulo}, projetoCMC7()},
        {"parada 3 fica", P{nulo, nulo, nulo, 3, nulo, nulo}, projetoCMC7()},
        {"parada 2 dá duas", P{nulo, nulo, nulo, 2, nulo, nulo}, com([](auto& c) { c.BitsParada = QSerialPort::TwoStop; })},
        {"paridade vazia não dá espaço", P{nulo, nulo, nulo, nulo, QStringLiteral(""), nulo}, projetoCMC7()},
        {"paridade desconhecida fica", P{nulo, nulo, nulo, nulo, QStringLiteral("Impar"), nulo}, projetoCMC7()},
        {"paridade ímpar", P{nulo, nulo, nulo, nulo, QStringLiteral("Ímpar"), nulo}, com([](auto& c) { c.Paridade = QSerialPort::OddParity; })},
        {"paridade marca", P{nulo, nulo, nulo, nulo, QStringLiteral("Marca"), nulo}, com([](auto& c) { c.Paridade = QSerialPort::MarkParity; })},
        {"paridade espaço só quando escrita", P{nulo, nulo, nulo, nulo, QStringLiteral("Espaço"), nulo},
         com([](auto& c) { c.Paridade = QSerialPort::SpaceParity; })},
        {"fluxo software", P{nulo, nulo, nulo, nulo, nulo, QStringLiteral("Software")},
         com([](auto& c) { c.ControleFluxo = QSerialPort::SoftwareControl; })},
        {"fluxo desconhecido fica", P{nulo, nulo, nulo, nulo, nulo, QStringLiteral("RTS")}, projetoCMC7()},
        {"porta em branco fica", P{QStringLiteral("   "), nulo, nulo, nulo, nulo, nulo}, projetoCMC7()},
    };
    for (const TLinhaConfiguracao& l : linhas) {
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(AplicaParametrosLeitor(projetoCMC7(), l.parametros), l.esperado);
    }
}

// A "Nenhum" stored for parity and flow undoes a setting in force (not only the design's).
TEST(ConfiguracaoSerial, NenhumDesfazOQueEstavaEmVigor)
{
    TConfiguracaoSerial c = projetoCMC7();
    // Both settings must start away from the expected result: from NoParity, a "Nenhum" that was
    // simply ignored would pass unnoticed.
    c.Paridade = QSerialPort::EvenParity;
    c.ControleFluxo = QSerialPort::HardwareControl;
    const TConfiguracaoSerial r = AplicaParametrosLeitor(c, {QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("Nenhum"),
                                                             QStringLiteral("Nenhum")});
    EXPECT_EQ(r.Paridade, QSerialPort::NoParity);
    EXPECT_EQ(r.ControleFluxo, QSerialPort::NoFlowControl);
}

// One case for the framer. Each chunk goes in by its own Recebe call, so the place where a chunk
// ends is part of the case.
struct TLinhaPacote {
    const char* nome;
    TEnquadramento enquadramento;
    QList<QByteArray> pedacos;        // as they arrive
    QStringList esperado;             // valid texts, "!" for a broken packet
};

// Runs all chunks of a row through a single framer, which has to hold the unfinished bytes from
// one call to the next. The flat result also fixes the order of good and broken packets; the
// wording of Motivo is free as long as there is some.
QStringList recebe(const TLinhaPacote& l)
{
    TEnquadramentoPacote f(l.enquadramento);
    QStringList r;
    for (const QByteArray& p : l.pedacos)
        for (const TPacoteSerial& s : f.Recebe(p)) {
            if (s.Valido)
                r << s.Texto;
            else {
                EXPECT_FALSE(s.Motivo.isEmpty());
                r << QStringLiteral("!");
            }
        }
    return r;
}

TEST(EnquadramentoPacote, CortaOsPacotesEApontaOsQuebrados)
{
    const TEnquadramento cmc7 = EnquadramentoCMC7();
    // Bar codes have no start mark: a code runs up to CR LF, even when the two bytes come in
    // separate chunks, and its leading blanks are kept.
    const TEnquadramento barras = EnquadramentoCodigoBarras();
    const QByteArray stx("\x02", 1), etx("\x03", 1);
    // A CMC7 packet opens with STX and "<" and closes with ":" and ETX, and the marks are cut off:
    // "<1:2:" between STX and ETX gives "1:2", as a ":" alone closes nothing. CR LF between
    // packets is dropped silently, while "xyz" is reported as broken. An overlong packet is
    // reported once, and the next good one is still read. The literal after \xC7 is split because
    // a hex escape would swallow the digit 2 as well.
    const TLinhaPacote linhas[] = {
        {"um pacote inteiro", cmc7, {stx + "<12345678<9012:" + etx}, {QStringLiteral("12345678<9012")}},
        {"um byte por vez", cmc7, {stx, "<", "1", "2", ":", etx}, {QStringLiteral("12")}},
        {"início cortado ao meio", cmc7, {"\r\n" + stx, "<34:" + etx}, {QStringLiteral("34")}},
        {"fim cortado ao meio", cmc7, {stx + "<56:", etx + stx + "<78:" + etx}, {QStringLiteral("56"), QStringLiteral("78")}},
        {"dois pacotes numa leitura", cmc7, {stx + "<1:" + etx + "\r\n" + stx + "<2:" + etx}, {QStringLiteral("1"), QStringLiteral("2")}},
        {"dois pontos no meio não fecham", cmc7, {stx + "<1:2:" + etx}, {QStringLiteral("1:2")}},
        {"lixo antes do início", cmc7, {"xyz" + stx + "<9:" + etx}, {QStringLiteral("!"), QStringLiteral("9")}},
        {"novo início antes do fim", cmc7, {stx + "<123", stx + "<45:" + etx}, {QStringLiteral("!"), QStringLiteral("45")}},
        {"sem fim e longo demais", cmc7, {stx + "<" + QByteArray(70, '7')}, {QStringLiteral("!")}},
        {"longo demais, depois um bom", cmc7, {stx + "<" + QByteArray(70, '7') + ":" + etx + stx + "<8:" + etx},
         {QStringLiteral("!"), QStringLiteral("8")}},
        {"incompleto não sai", cmc7, {stx + "<1234"}, {}},
        {"separadores Ç como Windows-1252", cmc7, {stx + "<1\xC7" "2:" + etx}, {QString::fromUtf8("1Ç2")}},
        {"código de barras por CR LF", barras, {"  8469000001\r\n", "1234\r", "\n"}, {QStringLiteral("  8469000001"), QStringLiteral("1234")}},
        {"código de barras sem fim e longo", barras, {QByteArray(130, '1')}, {QStringLiteral("!")}},
    };
    for (const TLinhaPacote& l : linhas) {
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(recebe(l), l.esperado);
    }
}

}  // namespace
