/*
 * Rebuilds packets from a byte stream that may be cut anywhere. Recebe adds the new bytes to a
 * buffer and alternates between two states kept in dentro_: looking for the start string and
 * looking for the stop string. Whatever is incomplete stays in the buffer for the next call, so
 * one object must serve one stream, and Limpa must be called before reading a new one.
 */
#include "platform/serial/EnquadramentoPacote.h"

#include "platform/core/Ansi.h"

#include <utility>

namespace {

// Bytes a device may send between packets without meaning anything.
bool soEspacos(const QByteArray& b)
{
    for (char c : b)
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0')
            return false;
    return true;
}

// The length of the longest end of `b` that begins `marca` (a start string cut in two pieces).
qsizetype prefixoNoFim(const QByteArray& b, const QByteArray& marca)
{
    // Tries the longest piece first and stops one byte short of the whole marker, which indexOf
    // would already have found. With STX '<' as marker, a buffer ending in STX gives 1.
    for (qsizetype n = std::min(b.size(), marca.size() - 1); n > 0; --n)
        if (b.endsWith(marca.left(n)))
            return n;
    return 0;
}

TPacoteSerial quebrado(const QString& motivo) { return {false, QString(), motivo}; }

}  // namespace

// Without a start string there is nothing to wait for, so the framer is always inside a packet.
TEnquadramentoPacote::TEnquadramentoPacote(TEnquadramento e) : e_(std::move(e)), dentro_(e_.Inicio.isEmpty()) {}

void TEnquadramentoPacote::Limpa()
{
    buffer_.clear();
    dentro_ = e_.Inicio.isEmpty();
}

QList<TPacoteSerial> TEnquadramentoPacote::Recebe(const QByteArray& bytes)
{
    QList<TPacoteSerial> saida;
    buffer_.append(bytes);
    for (;;) {
        if (!dentro_) {
            procuraInicio(saida);
            if (!dentro_)
                break;
        }
        // False means the stop has not arrived and more bytes are needed; true means the remaining
        // buffer must be examined again.
        if (!procuraFim(saida))
            break;
    }
    return saida;
}

void TEnquadramentoPacote::procuraInicio(QList<TPacoteSerial>& saida)
{
    const qsizetype i = buffer_.indexOf(e_.Inicio);
    // With no start found, a possible first half of it at the end is held back; otherwise a start
    // split between two reads would be lost.
    const QByteArray antes = i < 0 ? buffer_.left(buffer_.size() - prefixoNoFim(buffer_, e_.Inicio)) : buffer_.left(i);
    if (!soEspacos(antes))
        saida.append(quebrado(QStringLiteral("Dados recebidos fora de um pacote do leitor.")));
    buffer_.remove(0, antes.size());
    if (i >= 0) {
        buffer_.remove(0, e_.Inicio.size());
        dentro_ = true;
    }
}

// Inside a packet: true when one was completed (or dropped) and the rest may hold more.
bool TEnquadramentoPacote::procuraFim(QList<TPacoteSerial>& saida)
{
    const qsizetype fim = buffer_.indexOf(e_.Fim);
    const qsizetype novoInicio = e_.Inicio.isEmpty() ? -1 : buffer_.indexOf(e_.Inicio);
    // For "123", STX '<', "456", ':' ETX, the new start is at 3 and the stop at 8: "123" is
    // reported broken, and "456" follows as a valid packet. dentro_ stays true because the new
    // start is consumed here.
    if (novoInicio >= 0 && (fim < 0 || novoInicio < fim)) {
        saida.append(quebrado(QStringLiteral("Pacote do leitor interrompido: um novo pacote começou antes do fim do anterior.")));
        buffer_.remove(0, novoInicio + e_.Inicio.size());
        return true;
    }
    if (fim < 0) {
        // Half a stop string at the end is not counted, so with the CMC7 limit 64 characters
        // followed by ':' still wait for the ETX.
        if (buffer_.size() - prefixoNoFim(buffer_, e_.Fim) > e_.TamanhoMaximo) {
            saida.append(quebrado(QStringLiteral("Pacote do leitor com mais de %1 caracteres sem o fim.").arg(e_.TamanhoMaximo)));
            buffer_.clear();
            dentro_ = e_.Inicio.isEmpty();
        }
        return false;
    }
    // The stop can arrive together with an overlong text, which the check above never saw, so the
    // limit is tested again here.
    if (fim > e_.TamanhoMaximo)
        saida.append(quebrado(QStringLiteral("Pacote do leitor com mais de %1 caracteres sem o fim.").arg(e_.TamanhoMaximo)));
    else
        saida.append({true, FromWindows1252(buffer_.left(fim)), QString()});
    buffer_.remove(0, fim + e_.Fim.size());
    dentro_ = e_.Inicio.isEmpty();
    return true;
}

TEnquadramento EnquadramentoCMC7()
{
    return {QByteArray("\x02<", 2), QByteArray(":\x03", 2), 64};
}

TEnquadramento EnquadramentoCodigoBarras()
{
    return {QByteArray(), QByteArray("\r\n", 2), 128};
}
