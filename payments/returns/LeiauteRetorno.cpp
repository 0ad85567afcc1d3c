/*
 * Checks that a return file is whole and belongs to the expected bank before its records are used.
 * LeiauteRetorno reduces the payment-file writer's layout description to what the check needs, and
 * ConfereEstrutura goes through the file with it, throwing Exception at the first defect. The
 * checks build on one another: lengths come before any field is read by position, and the trailer
 * is recognised before its counts are believed. Batch counts are verified by a separate pass over
 * the records.
 */
#include "payments/returns/LeiauteRetorno.h"

#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/returns/LeitorRetorno.h"
#include "platform/core/Exception.h"

namespace Retorno {

// Copies the parts of the writer's description that also hold for the answer; the result keeps no
// reference to it.
TLeiauteRetorno LeiauteRetorno(const TLeiauteArquivoRemessa& l)
{
    TLeiauteRetorno r;
    r.Nome = l.Nome;
    r.Tamanho = l.TamanhoPadrao;
    // Used when the writer gives no default length: the loop ends at the first positive length in
    // the map.
    for (auto it = l.Tamanhos.cbegin(); it != l.Tamanhos.cend() && r.Tamanho <= 0; ++it)
        r.Tamanho = it.value();
    r.TipoRegistro = l.TipoRegistro;
    r.TipoHeader = l.TipoHeader;
    r.TipoTrailer = l.TipoTrailer;
    // A count limited to certain record types cannot be compared with the file's total lines, so
    // it is left out.
    for (const auto& c : l.Contagens)
        if (c.Tipos.isEmpty())
            r.ContagensTrailer << c.Campo;
    // One flag turns on both the batch counts and the bank check. For other layouts Banco stays
    // undefined and ConfereEstrutura compares no bank code.
    r.LotesCnab240 = l.Lotes.Confere;
    if (l.Lotes.Confere)
        r.Banco = Cnab240Campos::Banco;
    return r;
}

namespace {

// An undefined type field gives an empty text, which differs from any header or trailer type the
// layout asks for.
QString tipoEm(const TLeiauteRetorno& l, const QString& linha) { return l.TipoRegistro.Definido() ? l.TipoRegistro.Em(linha) : QString(); }

[[noreturn]] void alterado(const QString& texto)
{
    throw Exception(texto + QStringLiteral(" O arquivo está incompleto ou foi alterado; peça ao banco o arquivo original."));
}

// A count the file states against the one it holds.
void confereContagem(const TCampoArquivo& campo, const QString& linha, qint64 tem, const QString& quem, int n, const QString& oque,
                     const QString& dono)
{
    // `tem` is the count found in the file, `n` the line number for the messages. A field that
    // does not read as a number is refused like a wrong count.
    qint64 diz = 0;
    if (!campo.Numero(linha, diz))
        alterado(QStringLiteral("%1 (linha %2, posições %3 a %4) não traz a quantidade de %5: \"%6\".")
                     .arg(quem).arg(n).arg(campo.Posicao).arg(campo.Ate()).arg(oque, campo.Em(linha)));
    // The arg calls fill the lowest placeholder left, so they must keep the order of the sentence.
    // A batch of 4 records whose trailer says 5 reads "conta 5 registros, mas o lote tem 4".
    if (diz != tem)
        alterado(QStringLiteral("%1 (linha %2) conta %3 %4, mas %5 tem %6.").arg(quem).arg(n).arg(diz).arg(oque, dono).arg(tem));
}

// CNAB 240: each batch trailer counts its batch's records (header and trailer included); the
// file trailer counts the batches.
void confereLotes(const TArquivoRetorno& a)
{
    // For records of types 0, 1, 3, 3, 5, 9 the count is 1 at the batch header and 3 after the
    // details; the batch trailer must then say 4 and the file trailer 1 batch.
    int lotes = 0;
    int registrosLote = 0;
    for (int i = 0; i < a.QuantidadeLinhas(); ++i) {
        const TRegistroRetorno& r = a.Registro(i);
        const QString tipo = r.Campo(Cnab240Campos::TipoRegistro);
        if (tipo == u"1") {
            // Starts at 1 because the batch header counts itself.
            registrosLote = 1;
        } else if (tipo == u"5") {
            ++lotes;
            // The batch trailer counts itself too, hence the + 1; it has not been added to
            // registrosLote.
            confereContagem(Cnab240Campos::RegistrosLote, r.Texto(), registrosLote + 1, QStringLiteral("O trailer do lote %1").arg(lotes),
                            r.Linha(), QStringLiteral("registros"), QStringLiteral("o lote"));
            registrosLote = 0;
        } else if (tipo == u"9") {
            confereContagem(Cnab240Campos::QuantidadeLotes, r.Texto(), lotes, QStringLiteral("O trailer do arquivo"), r.Linha(),
                            QStringLiteral("lotes"), QStringLiteral("o arquivo"));
        } else if (tipo != u"0") {
            // Any other type counts as a record of the batch, whatever it is; the file header
            // (type "0") belongs to none.
            ++registrosLote;
        }
    }
}

}  // namespace

// The order of the checks matters: each one relies on what those before it have established.
void ConfereEstrutura(const TArquivoRetorno& a, const TLeiauteRetorno& l, const QString& banco)
{
    const int linhas = a.QuantidadeLinhas();
    // Must come first: the first and last records are taken by index below.
    if (linhas == 0)
        throw Exception(QStringLiteral("O arquivo de retorno está vazio: não tem nenhum registro a ler."));
    for (int i = 0; i < linhas; ++i) {
        const TRegistroRetorno& r = a.Registro(i);
        // A layout whose length is unknown (0) skips this check. Every record is measured before
        // any field is read, so the positions used further down exist in each line.
        if (l.Tamanho > 0 && r.Texto().size() != l.Tamanho)
            throw Exception(QStringLiteral("Linha %1 do arquivo de retorno: o registro tem %2 posições, e os registros do leiaute %3 têm %4. "
                                           "O arquivo não é deste leiaute, ou foi alterado (gravado de novo em outra codificação, por exemplo).")
                                .arg(r.Linha()).arg(r.Texto().size()).arg(l.Nome).arg(l.Tamanho));
    }
    const TRegistroRetorno& primeira = a.Registro(0);
    const TRegistroRetorno& ultima = a.Registro(linhas - 1);
    if (!l.TipoHeader.isEmpty() && tipoEm(l, primeira.Texto()) != l.TipoHeader)
        throw Exception(QStringLiteral("Linha 1 do arquivo de retorno: o arquivo não começa pelo header (o registro é do tipo \"%1\"; "
                                       "o header do leiaute %2 é do tipo \"%3\").")
                            .arg(tipoEm(l, primeira.Texto()), l.Nome, l.TipoHeader));
    // With a single line the first and last records are the same one, which cannot be both header
    // and trailer.
    if (!l.TipoTrailer.isEmpty() && (linhas < 2 || tipoEm(l, ultima.Texto()) != l.TipoTrailer))
        throw Exception(QStringLiteral("Arquivo de retorno incompleto: a linha %1, a última do arquivo, não é o registro final (trailer). "
                                       "Peça ao banco o arquivo completo.")
                            .arg(ultima.Linha()));
    // With an empty `banco` any bank is accepted, but the loop still requires every record to
    // carry the first one's code, which reveals lines mixed in from another file.
    if (l.Banco.Definido()) {
        const QString doArquivo = primeira.Campo(l.Banco);
        if (!banco.isEmpty() && doArquivo != banco)
            throw Exception(QStringLiteral("O arquivo de retorno é do banco %1 e não pode ser processado como retorno do banco %2!")
                                .arg(doArquivo.trimmed().isEmpty() ? QStringLiteral("(sem código)") : doArquivo, banco));
        for (int i = 1; i < linhas; ++i) {
            const TRegistroRetorno& r = a.Registro(i);
            if (r.Campo(l.Banco) != doArquivo)
                alterado(QStringLiteral("Linha %1 do arquivo de retorno: o registro é do banco %2, e o arquivo é do banco %3.")
                             .arg(r.Linha()).arg(r.Campo(l.Banco), doArquivo));
        }
    }
    // Without a trailer type the last line is not known to be a trailer, so no count is read from
    // it, and the batches are not checked either.
    if (l.TipoTrailer.isEmpty())
        return;
    // These fields count every line, header and trailer included, so they are compared with the
    // plain number of lines.
    for (const TCampoArquivo& c : l.ContagensTrailer)
        confereContagem(c, ultima.Texto(), linhas, QStringLiteral("O trailer do arquivo"), ultima.Linha(), QStringLiteral("registros"),
                        QStringLiteral("o arquivo"));
    if (l.LotesCnab240)
        confereLotes(a);
}

}  // namespace Retorno
