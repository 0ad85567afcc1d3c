#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Cuts the bytes a serial device sends into packets.
//
// What a caller gives: the framing of its device (TEnquadramento): the start string (empty when
// the device sends none), the stop string, and the longest packet it may send. The CMC7 reader
// frames with STX '<' … ':' ETX; the barcode reader ends each code with CR LF and has no start.
// Recebe takes the bytes as they arrive, in pieces of any size, and returns the packets they
// complete, in order, each either valid (the text between start and stop, Windows-1252) or
// broken with the reason in Portuguese: bytes outside a packet (blanks and line ends between
// packets are not counted), a new start before the stop, or more than TamanhoMaximo bytes without
// the stop. A broken packet is never delivered as text.
struct TEnquadramento {
    QByteArray Inicio;
    QByteArray Fim;
    int TamanhoMaximo = 256;
};

struct TPacoteSerial {
    bool Valido = false;
    QString Texto;   // valid: the packet's text
    QString Motivo;  // broken: why
};

class TEnquadramentoPacote {
public:
    explicit TEnquadramentoPacote(TEnquadramento e);

    QList<TPacoteSerial> Recebe(const QByteArray& bytes);
    void Limpa();
    const TEnquadramento& Enquadramento() const { return e_; }

private:
    void procuraInicio(QList<TPacoteSerial>& saida);
    bool procuraFim(QList<TPacoteSerial>& saida);

    TEnquadramento e_;
    QByteArray buffer_;
    bool dentro_ = false;
};

// The two framings of the module's readers.
TEnquadramento EnquadramentoCMC7();
TEnquadramento EnquadramentoCodigoBarras();
