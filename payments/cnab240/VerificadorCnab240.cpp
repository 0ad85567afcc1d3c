/*
 * Checks a finished CNAB 240 file by walking its records through a small state machine and
 * collecting defects as text. Verifica splits the bytes into lines and feeds each to Registro,
 * which keeps running counts and the batch total and compares them with what the trailers declare.
 * Fim must come last, since only then can a missing trailer be known. The dialect supplies the
 * bank code and the positions of the amounts.
 */
#include "payments/cnab240/VerificadorCnab240.h"

#include "payments/cnab240/DialetoCnab240.h"
#include "platform/core/Ansi.h"

#include <QByteArray>

namespace {

// Accepts digits only, so blanks and signs that toLongLong would take are refused; valor stays
// untouched on failure.
bool Numero(const QString& texto, qint64& valor)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    valor = texto.toLongLong();
    return true;
}

}  // namespace

// The dialect is kept by reference and must outlive the verifier.
TVerificadorCnab240::TVerificadorCnab240(const TDialetoCnab240& dialeto) : dialeto_(dialeto) {}

void TVerificadorCnab240::Defeito(const QString& texto)
{
    // Capped at 20, so one early slip that upsets every later count does not flood the list.
    if (defeitos_.size() < 20)
        defeitos_ << QStringLiteral("Linha %1: %2").arg(linha_).arg(texto);
}

void TVerificadorCnab240::Registro(const QString& r)
{
    ++linha_;
    if (r.size() != 240) {
        Defeito(QStringLiteral("o registro tem %1 posições em vez de 240.").arg(r.size()));
        // The fixed fields read below end at position 29, so a record of 30 or more is still
        // judged; a shorter one counts as a line but leaves the state alone.
        if (r.size() < 30)
            return;
    }
    if (r.left(3) != dialeto_.CodigoBanco())
        Defeito(QStringLiteral("código do banco \"%1\" em vez de \"%2\".").arg(r.left(3), dialeto_.CodigoBanco()));
    const QChar tipo = r.at(7);
    const QString lote = r.mid(3, 4);
    qint64 n = 0;
    switch (estado_) {
    case Estado::Inicio:
        if (tipo == u'0') {
            if (lote != QLatin1String("0000"))
                Defeito(QStringLiteral("o header do arquivo deve ter o lote 0000."));
            estado_ = Estado::Arquivo;
            return;
        }
        if (tipo != u'9') {
            Defeito(QStringLiteral("o arquivo deve começar pelo header do arquivo (tipo 0), não pelo tipo %1.").arg(tipo));
            // Moves on regardless, so the missing header is reported once and not again for each
            // later record.
            estado_ = Estado::Arquivo;
            return;
        }
        break;  // a file trailer alone: judged below
    case Estado::Arquivo:
        if (tipo == u'1') {
            ++lotes_;
            if (!Numero(lote, n) || n != lotes_)
                Defeito(QStringLiteral("o lote %1 deveria ter o número %2.").arg(lote).arg(lotes_));
            estado_ = Estado::Lote;
            // The batch header counts as a record: with two details and the trailer, the trailer
            // must declare 4.
            registrosLote_ = 1;
            detalhes_ = 0;
            totalLote_ = Currency();
            modalidadeLote_ = r.mid(11, 2);
            return;
        }
        if (tipo != u'9') {
            Defeito(QStringLiteral("registro do tipo %1 fora de um lote.").arg(tipo));
            return;
        }
        break;
    case Estado::Lote:
        if (!Numero(lote, n) || n != lotes_)
            Defeito(QStringLiteral("registro do lote %1 dentro do lote %2.").arg(lote).arg(lotes_));
        ++registrosLote_;
        if (tipo == u'3') {
            ++detalhes_;
            if (!Numero(r.mid(8, 5), n) || n != detalhes_)
                Defeito(QStringLiteral("o detalhe tem o número %1 em vez de %2.").arg(r.mid(8, 5)).arg(detalhes_));
            int pos = 0, tam = 0;
            // Only segments for which the dialect gives an amount field enter the total. Positions
            // are 1-based, hence pos - 1 in mid.
            if (dialeto_.CampoValorDetalhe(r, modalidadeLote_, pos, tam)) {
                if (!Numero(r.mid(pos - 1, tam), n))
                    Defeito(QStringLiteral("o valor do segmento %1 (posições %2 a %3) não é numérico.").arg(r.at(13)).arg(pos).arg(pos + tam - 1));
                else
                    totalLote_ += Currency::FromCents(n);
            }
            return;
        }
        if (tipo == u'5') {
            if (!Numero(r.mid(17, 6), n) || n != registrosLote_)
                Defeito(QStringLiteral("o trailer do lote %1 conta %2 registros; o lote tem %3.").arg(lotes_).arg(r.mid(17, 6)).arg(registrosLote_));
            int pos = 0, tam = 0;
            dialeto_.CampoTotalLote(modalidadeLote_, pos, tam);
            // Compared as amounts in cents: a field of 000000000012345 matches details adding up
            // to 123.45.
            if (!Numero(r.mid(pos - 1, tam), n) || Currency::FromCents(n) != totalLote_)
                Defeito(QStringLiteral("o trailer do lote %1 soma %2; os detalhes somam %3.")
                            .arg(lotes_)
                            .arg(r.mid(pos - 1, tam), totalLote_.ToPlain(2)));
            // The batch closes even when its count or total is wrong, so the next header is judged
            // normally.
            estado_ = Estado::Arquivo;
            return;
        }
        Defeito(QStringLiteral("registro do tipo %1 dentro do lote %2 (esperado detalhe ou trailer do lote).").arg(tipo).arg(lotes_));
        return;
    case Estado::Fim:
        Defeito(QStringLiteral("registro depois do trailer do arquivo."));
        return;
    }
    // File trailer.
    estado_ = Estado::Fim;
    if (lote != QLatin1String("9999"))
        Defeito(QStringLiteral("o trailer do arquivo deve ter o lote 9999."));
    if (!Numero(r.mid(17, 6), n) || n != lotes_)
        Defeito(QStringLiteral("o trailer do arquivo conta %1 lotes; o arquivo tem %2.").arg(r.mid(17, 6)).arg(lotes_));
    // linha_ already includes this trailer, so a file header, one four-record batch and the
    // trailer make 6.
    if (!Numero(r.mid(23, 6), n) || n != linha_)
        Defeito(QStringLiteral("o trailer do arquivo conta %1 registros; o arquivo tem %2.").arg(r.mid(23, 6)).arg(linha_));
}

QStringList TVerificadorCnab240::Fim()
{
    if (estado_ == Estado::Lote)
        Defeito(QStringLiteral("o lote %1 não tem trailer.").arg(lotes_));
    // Added directly, outside the cap, so it shows even when the list is full; an empty file ends
    // up here too.
    if (estado_ != Estado::Fim)
        defeitos_ << QStringLiteral("O arquivo não termina com o trailer do arquivo (tipo 9).");
    return defeitos_;
}

QStringList TVerificadorCnab240::Verifica(const QByteArray& conteudo, const TDialetoCnab240& dialeto)
{
    TVerificadorCnab240 v(dialeto);
    QStringList fimDeLinha;
    qsizetype inicio = 0;
    int numero = 0;
    while (inicio < conteudo.size()) {
        ++numero;
        const qsizetype lf = conteudo.indexOf('\n', inicio);
        // Without a final LF, the length -1 takes everything that remains.
        QByteArray bruta = conteudo.mid(inicio, lf < 0 ? -1 : lf - inicio);
        if (lf < 0 || !bruta.endsWith('\r'))
            fimDeLinha << QStringLiteral("Linha %1: o registro não termina com CR LF.").arg(numero);
        // The CR goes before the record is measured, otherwise a good line would count 241
        // positions.
        if (bruta.endsWith('\r'))
            bruta.chop(1);
        v.Registro(FromWindows1252(bruta));
        inicio = lf < 0 ? conteudo.size() : lf + 1;
    }
    // Line-ending defects come first and have no cap.
    return fimDeLinha + v.Fim();
}
