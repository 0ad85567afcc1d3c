/*
 * Checks a written bank remittance file against a description of its layout. The text is cut into
 * lines, from memory or from a device piece by piece, and each goes once through TLeituraArquivo,
 * which gathers defects, counts and sums and hands CNAB 240 records to TConferenciaLotes. Fim has
 * to follow the last line, since only then is the held line judged as the trailer.
 * VerificaArquivoRemessa returns the structural defects; ConfereArquivoRemessa runs its passes
 * with the caller's totals over the same reading and tells one structural defect only if no pass
 * complained. The last functions build the layouts.
 */
#include "payments/remittance/U_LeiauteArquivoRemessa.h"

#include "platform/core/Ansi.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <vector>

using Remessa::SoDigitos;

namespace {

QString linhaTexto(int n) { return QStringLiteral("linha %1").arg(n); }

bool numero(const TCampoArquivo& campo, QStringView linha, qint64& valor) { return campo.Numero(linha, valor); }

// A field that cannot be read as a number counts as different, so callers report an unreadable
// count just as they report a wrong one.
bool igual(const TCampoArquivo& campo, QStringView linha, qint64 esperado)
{
    qint64 v = 0;
    return campo.Numero(linha, v) && v == esperado;
}

// True when a byte of 0x80-0x9F is there: the only bytes whose Windows-1252 character is not the
// Latin-1 one. Read eight bytes at a time (the top bit set and the next two clear).
bool temBytesDeControle(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // A line of ASCII alone (nearly every one written) has no top bit set: told by one test.
    quint64 altos = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 x;
        // Copied rather than read through a cast pointer, because the text of a line may start at
        // any address.
        std::memcpy(&x, p + i, 8);
        altos |= x;
    }
    // The last bytes, fewer than eight, matter here only while no top bit was seen; once one was,
    // the second scan below runs over the whole line anyway.
    if (!(altos & 0x8080808080808080ULL))
        for (; i < n; ++i)
            altos |= uchar(p[i]);
    if (!(altos & 0x8080808080808080ULL))
        return false;
    i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 x;
        std::memcpy(&x, p + i, 8);
        // The shifts bring bits 6 and 5 of each byte under its bit 7, so a byte hits only as
        // 100xxxxx. 0x93 (10010011) hits; 0xE7 (11100111) does not, its bit 6 being set. Bits
        // shifted in from the neighbouring byte land in bits 0 and 1, which the mask drops.
        if (x & ~(x << 1) & ~(x << 2) & 0x8080808080808080ULL)
            return true;
    }
    for (; i < n; ++i) {
        const uchar c = uchar(p[i]);
        if (c >= 0x80 && c <= 0x9F)
            return true;
    }
    return false;
}

// A layout without a type field gives every line the empty type.
QStringView tipoDe(const TLeiauteArquivoRemessa& l, QStringView linha)
{
    return l.TipoRegistro.Definido() ? l.TipoRegistro.Vista(linha) : QStringView();
}

// The record lengths of a layout by type, read many times per file.
class TTamanhos {
public:
    explicit TTamanhos(const TLeiauteArquivoRemessa& l) : padrao_(l.TamanhoPadrao)
    {
        for (auto it = l.Tamanhos.cbegin(); it != l.Tamanhos.cend(); ++it)
            tipos_.push_back({it.key(), it.value()});
    }
    // The length set for the type, or the layout's default when the type is not listed. A negative
    // result means that any length is accepted, and callers must test for it before comparing.
    int Esperado(QStringView tipo) const
    {
        for (const auto& [t, tamanho] : tipos_)
            if (t == tipo)
                return tamanho;
        return padrao_;
    }

private:
    std::vector<std::pair<QString, int>> tipos_;
    int padrao_;
};

// The number of lines of each record type.
class TContagemTipos {
public:
    void Conta(QStringView tipo)
    {
        // The search compares views, so a string is allocated only the first time a type appears.
        for (auto& [t, n] : tipos_)
            if (t == tipo) {
                ++n;
                return;
            }
        tipos_.push_back({tipo.toString(), 1});
    }
    int De(const QString& tipo) const
    {
        for (const auto& [t, n] : tipos_)
            if (t == tipo)
                return n;
        return 0;
    }

private:
    std::vector<std::pair<QString, int>> tipos_;
};

// The batches of a CNAB 240 file, record by record.
class TConferenciaLotes {
public:
    explicit TConferenciaLotes(const TLeiauteArquivoRemessa::TLotes& lotes) : lotes_(lotes) {}
    void Registro(const QString& registro);
    QStringList Fim();

private:
    // Stops at twenty messages, so that one slip early in the file, which can put every later
    // number out, does not flood the list.
    void Defeito(const QString& texto)
    {
        if (defeitos_.size() < 20)
            defeitos_ << QStringLiteral("Linha %1: %2").arg(linha_).arg(texto);
    }
    TCampoArquivo ValorPorSegmento(QStringView segmento) const
    {
        // Walks the map instead of looking the key up, which compares the view directly without
        // building a string for each detail.
        for (auto it = lotes_.ValorPorSegmento.cbegin(); it != lotes_.ValorPorSegmento.cend(); ++it)
            if (it.key() == segmento)
                return it.value();
        return {};
    }
    // Held by reference: the layout must outlive this object.
    const TLeiauteArquivoRemessa::TLotes& lotes_;
    QStringList defeitos_;
    int linha_ = 0;
    // Inicio waits for the file header, Arquivo is between batches, Lote is inside one, and Fim is
    // after the file trailer.
    enum class Estado { Inicio, Arquivo, Lote, Fim } estado_ = Estado::Inicio;
    // Batches opened so far, which is also the number the current batch must carry.
    int lotes_n = 0;
    // Records of the current batch, its header and trailer included.
    int registrosLote_ = 0;
    int detalhes_ = 0;
    // FormaLancamento of the batch header, kept because the details and the batch trailer may
    // place their amounts according to it.
    QString modalidadeLote_;
    Currency totalLote_;
};

// Advances the state machine by one record. Each path through the switch returns except a type 9
// found outside a batch, which breaks out to the file trailer checks at the end. Most defects
// leave the state moving as if the record were right, so that one error does not hide the rest.
void TConferenciaLotes::Registro(const QString& r)
{
    using namespace Cnab240Campos;
    ++linha_;
    if (r.size() != 240) {
        Defeito(QStringLiteral("o registro tem %1 posições em vez de 240.").arg(r.size()));
        // A record this short is counted in linha_ but judged no further, and the state stays as
        // it was. Bank, batch and type fill the first eight positions of a CNAB 240 record, so
        // past this point there is a type character to read.
        if (r.size() < 30)
            return;
    }
    if (Banco.Vista(r) != lotes_.CodigoBanco)
        Defeito(QStringLiteral("código do banco \"%1\" em vez de \"%2\".").arg(Banco.Em(r), lotes_.CodigoBanco));
    const QChar tipo = TipoRegistro.Vista(r).at(0);
    const QStringView lote = Lote.Vista(r);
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
            // Moves on although the header is missing, so its absence is told once and not again
            // on the following records.
            estado_ = Estado::Arquivo;
            return;
        }
        break;  // a file trailer alone: judged below
    case Estado::Arquivo:
        if (tipo == u'1') {
            // Batches are numbered by their order in the file, not by what they carry: a batch
            // numbered 5 in second place is one defect, and the next is still expected to be 3.
            ++lotes_n;
            if (!Lote.Numero(r, n) || n != lotes_n)
                Defeito(QStringLiteral("o lote %1 deveria ter o número %2.").arg(lote.toString()).arg(lotes_n));
            estado_ = Estado::Lote;
            // Starts at 1 because the batch header counts itself. With two details the trailer
            // brings it to 4, which is the count that trailer must carry.
            registrosLote_ = 1;
            detalhes_ = 0;
            totalLote_ = Currency();
            modalidadeLote_ = FormaLancamento.Em(r);
            return;
        }
        if (tipo != u'9') {
            Defeito(QStringLiteral("registro do tipo %1 fora de um lote.").arg(tipo));
            return;
        }
        break;
    case Estado::Lote:
        // A record carrying another batch's number is reported but still counted, and its amount
        // summed, in the open batch.
        if (!Lote.Numero(r, n) || n != lotes_n)
            Defeito(QStringLiteral("registro do lote %1 dentro do lote %2.").arg(lote.toString()).arg(lotes_n));
        // Has to come before the type 5 test, since the batch trailer's count includes the trailer
        // itself.
        ++registrosLote_;
        if (tipo == u'3') {
            ++detalhes_;
            // Details are numbered from 1 again in each batch, across all segments: an A followed
            // by a B must carry 1 and 2.
            if (!Sequencia.Numero(r, n) || n != detalhes_)
                Defeito(QStringLiteral("o detalhe tem o número %1 em vez de %2.").arg(Sequencia.Em(r)).arg(detalhes_));
            // The amount's place is sought in three steps: the layout's own function, then the
            // usual A and J positions, then the layout's table by segment. A later step is tried
            // only if the one before gave no field, so the table cannot override a field the
            // default found. If none gives one, the record adds nothing to the batch total.
            TCampoArquivo valor = lotes_.ValorDetalhe ? lotes_.ValorDetalhe(r, modalidadeLote_) : TCampoArquivo();
            if (!valor.Definido())
                valor = Cnab240Campos::ValorDetalhePadrao(r, modalidadeLote_);
            if (!valor.Definido())
                valor = ValorPorSegmento(Segmento.Vista(r));
            if (valor.Definido()) {
                Currency v;
                // An unreadable amount is left out of the sum, so the batch trailer's total may be
                // reported as well.
                if (!valor.Centavos(r, v))
                    Defeito(QStringLiteral("o valor do segmento %1 (posições %2 a %3) não é numérico.")
                                .arg(Segmento.Em(r)).arg(valor.Posicao).arg(valor.Ate()));
                else
                    totalLote_ += v;
            }
            return;
        }
        if (tipo == u'5') {
            if (!RegistrosLote.Numero(r, n) || n != registrosLote_)
                Defeito(QStringLiteral("o trailer do lote %1 conta %2 registros; o lote tem %3.")
                            .arg(lotes_n).arg(RegistrosLote.Em(r)).arg(registrosLote_));
            // The layout may place the total elsewhere for some modalities; otherwise the standard
            // field is used.
            const TCampoArquivo total = lotes_.TotalLote ? lotes_.TotalLote(modalidadeLote_) : TotalLote;
            Currency v;
            if (!total.Centavos(r, v) || v != totalLote_)
                Defeito(QStringLiteral("o trailer do lote %1 soma %2; os detalhes somam %3.")
                            .arg(lotes_n).arg(total.Em(r), totalLote_.ToPlain(2)));
            // The batch closes even when its count or total is wrong, so the next batch header is
            // judged normally.
            estado_ = Estado::Arquivo;
            return;
        }
        // The state stays in Lote, even for a new batch header or a file trailer. A batch without
        // its trailer therefore keeps taking records until a type 5 arrives, or until Fim reports
        // it as open.
        Defeito(QStringLiteral("registro do tipo %1 dentro do lote %2 (esperado detalhe ou trailer do lote).").arg(tipo).arg(lotes_n));
        return;
    case Estado::Fim:
        Defeito(QStringLiteral("registro depois do trailer do arquivo."));
        return;
    }
    // File trailer.
    estado_ = Estado::Fim;
    if (lote != QLatin1String("9999"))
        Defeito(QStringLiteral("o trailer do arquivo deve ter o lote 9999."));
    // With no batch opened, as when the file trailer follows the file header directly, the
    // expected count is zero.
    if (!QuantidadeLotes.Numero(r, n) || n != lotes_n)
        Defeito(QStringLiteral("o trailer do arquivo conta %1 lotes; o arquivo tem %2.").arg(QuantidadeLotes.Em(r)).arg(lotes_n));
    // linha_ counts this record too, so the trailer must count itself and the file header.
    if (!QuantidadeRegistros.Numero(r, n) || n != linha_)
        Defeito(QStringLiteral("o trailer do arquivo conta %1 registros; o arquivo tem %2.").arg(QuantidadeRegistros.Em(r)).arg(linha_));
}

// Called once after the last record. The message about the missing file trailer skips Defeito, so
// the limit of twenty cannot hide it, and it carries no line number.
QStringList TConferenciaLotes::Fim()
{
    if (estado_ == Estado::Lote)
        Defeito(QStringLiteral("o lote %1 não tem trailer.").arg(lotes_n));
    if (estado_ != Estado::Fim)
        defeitos_ << QStringLiteral("O arquivo não termina com o trailer do arquivo (tipo 9).");
    return defeitos_;
}

// The file read once, line by line, for the structural check (VerificaArquivoRemessa) and for the
// passes of ConfereArquivoRemessa. Across lines it keeps only counters, sums, the defects found,
// the first two lines and the line read last. A line is judged when the next one arrives, since
// the last line is judged as the trailer.
class TLeituraArquivo {
public:
    // Keeps references to the layout and to its batch description, so the layout must outlive the
    // reader. somas_ gets one entry for each of l.Totais, in the same order, and both are later
    // read by the same index.
    explicit TLeituraArquivo(const TLeiauteArquivoRemessa& l)
        : leiaute_(l), tamanhos_(l), lotes_(l.Lotes), somas_(size_t(l.Totais.size()))
    {
    }

    // One line as written, without its LF; comLf: an LF ended it.
    void Linha(QByteArrayView bruta, bool comLf);
    // After the last line.
    void Fim();

    int Linhas() const { return linhas_; }
    // The length pass of ConfereArquivoRemessa: false when the line is not the length of its type
    // (every line fails it when the layout is not known).
    bool TamanhoConfere(QStringView linha) const
    {
        const int esperado = leiaute_.Conhecido() ? tamanhos_.Esperado(tipoDe(leiaute_, linha)) : 0;
        // A negative expected length accepts any line.
        return esperado < 0 || linha.size() == esperado;
    }
    int PrimeiraDeTamanhoInvalido() const { return tamanhoInvalido_; }  // 0: none
    const QString& Primeira() const { return primeira_; }
    const QString& Segunda() const { return segunda_; }
    // The line held back for judging; it is the file's last line only once reading has ended.
    const QString& Ultima() const { return anterior_; }
    // The structural defects in the order the check tells them: line ends first, then line by
    // line, the trailer's counts and totals, and the batches.
    QStringList Defeitos() const { return finsDeLinha_ + defeitos_ + defeitosLotes_; }

private:
    void Julga(const QString& linha, int n, bool ultima);
    void Trailer(const QString& trailer);

    const TLeiauteArquivoRemessa& leiaute_;
    const TTamanhos tamanhos_;
    TContagemTipos porTipo_;
    TConferenciaLotes lotes_;
    // What the details gave each entry of leiaute_.Totais (the trailer's line not included).
    struct TSoma {
        qint64 Centavos = 0;
        // Messages wait here instead of going straight to the defects: Trailer adds them, and only
        // when the last line has the trailer's type.
        QStringList NaoNumericos;
    };
    std::vector<TSoma> somas_;
    int linhas_ = 0;
    int tamanhoInvalido_ = 0;
    QString primeira_;
    QString segunda_;
    QString anterior_;
    QStringList finsDeLinha_;
    QStringList defeitos_;
    QStringList defeitosLotes_;
};

// Takes lines in file order. Line ends are checked on the raw bytes; the text is then converted
// and kept as anterior_, while the line held before it is judged as one that is not the last.
void TLeituraArquivo::Linha(QByteArrayView bruta, bool comLf)
{
    const int n = ++linhas_;
    const bool cr = bruta.endsWith('\r');
    if (!comLf || !cr)
        finsDeLinha_ << QStringLiteral("Arquivo com erro na %1 (a linha não termina com CR LF).").arg(linhaTexto(n));
    // Removed before the length is measured, so a 240-position record written with CR LF measures
    // 240.
    if (cr)
        bruta.chop(1);
    // The closing CR is already gone, so one found here lies inside the record.
    if (bruta.contains('\r'))
        finsDeLinha_ << QStringLiteral("Arquivo com erro na %1 (CR fora do fim da linha).").arg(linhaTexto(n));
    // Latin-1 and Windows-1252 differ only on bytes 0x80-0x9F.
    QString linha = temBytesDeControle(bruta) ? FromWindows1252(bruta.toByteArray()) : QString::fromLatin1(bruta);

    if (tamanhoInvalido_ == 0 && !TamanhoConfere(linha))
        tamanhoInvalido_ = n;
    if (n == 1)
        primeira_ = linha;
    else if (n == 2)
        segunda_ = linha;
    if (leiaute_.Conhecido()) {
        if (n > 1)
            Julga(anterior_, n - 1, false);
        // The batch check gets the current line at once, not the held one, because it recognises
        // the trailer by its type and need not know which line is last.
        if (leiaute_.Lotes.Confere)
            lotes_.Registro(linha);
    }
    // Must stay last: Julga reads the old anterior_ and lotes_ reads linha before it is moved
    // away.
    anterior_ = std::move(linha);
}

void TLeituraArquivo::Fim()
{
    if (!leiaute_.Conhecido() || linhas_ == 0)
        return;
    // Comes before Trailer, because it adds the last line to the counts by type that the trailer's
    // fields are compared with.
    Julga(anterior_, linhas_, true);
    Trailer(anterior_);
    if (leiaute_.Lotes.Confere)
        defeitosLotes_ = lotes_.Fim();
}

// Judges one line by its place: type, length and record number, then adds its amounts if it is a
// detail. Each check stands alone, so one line can give several defects.
void TLeituraArquivo::Julga(const QString& linha, int n, bool ultima)
{
    const TLeiauteArquivoRemessa& leiaute = leiaute_;
    const QStringView tipo = tipoDe(leiaute, linha);
    porTipo_.Conta(tipo);
    // A layout without a header type has its first line judged as a detail, amounts included.
    const bool header = !leiaute.TipoHeader.isEmpty() && n == 1;
    if (leiaute.TipoRegistro.Definido()) {
        QString esperado;
        // In a file of a single line that line is both first and last; the header's type is then
        // the one expected.
        if (header)
            esperado = leiaute.TipoHeader;
        else if (ultima)
            esperado = leiaute.TipoTrailer;
        if (!esperado.isEmpty() && tipo != esperado) {
            // The list of detail types applies only where neither header nor trailer is expected;
            // an empty list accepts any type there.
            defeitos_ << QStringLiteral("Arquivo com erro na %1 (registro do tipo \"%2\" onde se espera o tipo \"%3\").")
                             .arg(linhaTexto(n), tipo.toString(), esperado);
        } else if (esperado.isEmpty() && !leiaute.TiposDetalhe.isEmpty() && !leiaute.TiposDetalhe.contains(tipo)) {
            defeitos_ << QStringLiteral("Arquivo com erro na %1 (tipo de registro \"%2\" inválido nesta posição).")
                             .arg(linhaTexto(n), tipo.toString());
        }
    }
    const int tamanho = tamanhos_.Esperado(tipo);
    if (tamanho >= 0 && linha.size() != tamanho)
        defeitos_ << QStringLiteral("Arquivo com erro na %1 (Tamanho inválido: %2 posições, o registro tem %3).")
                         .arg(linhaTexto(n)).arg(linha.size()).arg(tamanho);
    // Record numbers count from 1 with the header, so the third line must carry 3.
    if (leiaute.NumeroRegistro.Definido() && !igual(leiaute.NumeroRegistro, linha, n))
        defeitos_ << QStringLiteral("Arquivo com erro na %1 (número do registro \"%2\" não confere).")
                         .arg(linhaTexto(n), leiaute.NumeroRegistro.Em(linha));

    // The amounts the trailer adds up: of every detail but the header and the trailer itself.
    if (ultima || header)
        return;
    // There is no stop at the first match: entries for the same detail type each take their own
    // field, so one line can feed several trailer totals.
    for (size_t p = 0; p < somas_.size(); ++p) {
        const auto& parte = leiaute.Totais[qsizetype(p)];
        if (tipo != parte.TipoDetalhe)
            continue;
        qint64 v = 0;
        if (!numero(parte.CampoDetalhe, linha, v))
            somas_[p].NaoNumericos << QStringLiteral("Arquivo com erro na %1 (valor \"%2\" não é numérico).")
                                          .arg(linhaTexto(n), parte.CampoDetalhe.Em(linha));
        else
            somas_[p].Centavos += v;
    }
}

// The trailer's counts and totals against the lines actually in the file.
void TLeituraArquivo::Trailer(const QString& trailer)
{
    const TLeiauteArquivoRemessa& leiaute = leiaute_;
    // Counts and totals are read only from a line of the trailer's type; in another record those
    // positions hold something else.
    if (!leiaute.TipoRegistro.Definido() || tipoDe(leiaute, trailer) != leiaute.TipoTrailer)
        return;
    const int total = linhas_;
    for (const auto& contagem : leiaute.Contagens) {
        int esperado = 0;
        // No types listed means every line, header and trailer included. For lines of types 0, 1,
        // 1 and 9, an empty list expects 4 and a list with only type 1 expects 2.
        if (contagem.Tipos.isEmpty())
            esperado = total;
        else
            for (const QString& t : contagem.Tipos)
                esperado += porTipo_.De(t);
        if (!igual(contagem.Campo, trailer, esperado))
            defeitos_ << QStringLiteral("O Trailler (linha %1, posições %2 a %3) informa %4 registros, mas o arquivo tem %5!")
                             .arg(total).arg(contagem.Campo.Posicao).arg(contagem.Campo.Ate())
                             .arg(contagem.Campo.Em(trailer)).arg(esperado);
    }
    // Entries naming the same trailer field add up together (details of several types).
    QList<int> jaSomados;
    for (const auto& soma : leiaute.Totais) {
        // The first entry naming a trailer field handles its whole group. If type 1 details sum
        // 10000 cents and type 2 details 2550, both aimed at the same position, the field is
        // compared once, with 12550.
        if (jaSomados.contains(soma.CampoTrailer.Posicao))
            continue;
        jaSomados << soma.CampoTrailer.Posicao;
        qint64 centavos = 0;
        bool legivel = true;
        for (size_t p = 0; p < somas_.size(); ++p) {
            if (leiaute.Totais[qsizetype(p)].CampoTrailer.Posicao != soma.CampoTrailer.Posicao)
                continue;
            centavos += somas_[p].Centavos;
            if (!somas_[p].NaoNumericos.isEmpty()) {
                defeitos_ << somas_[p].NaoNumericos;
                // With an amount unreadable the sum is incomplete, so only the amount is reported
                // and the total is not compared.
                legivel = false;
            }
        }
        if (legivel && !igual(soma.CampoTrailer, trailer, centavos))
            defeitos_ << QStringLiteral("O valor total do Trailler (linha %1, posições %2 a %3) não confere com a soma dos valores dos detalhes gravados!")
                             .arg(total).arg(soma.CampoTrailer.Posicao).arg(soma.CampoTrailer.Ate());
    }
}

// The lines of a file in memory.
void leLinhas(QByteArrayView conteudo, TLeituraArquivo& leitura)
{
    const char* p = conteudo.data();
    const qsizetype tamanho = conteudo.size();
    qsizetype inicio = 0;
    while (inicio < tamanho) {
        const void* lf = std::memchr(p + inicio, '\n', size_t(tamanho - inicio));
        // Without a closing LF the line runs to the end of the text and is passed with comLf
        // false. Text that does end in LF yields no extra empty line after it.
        const qsizetype fim = lf ? static_cast<const char*>(lf) - p : tamanho;
        leitura.Linha(QByteArrayView(p + inicio, fim - inicio), lf != nullptr);
        inicio = fim + 1;
    }
}

// The lines of a file read from a device a piece at a time; a line that runs past a piece is put
// together before it is read. False when the device could not be read.
bool leLinhas(QIODevice& arquivo, TLeituraArquivo& leitura, qint64 bloco)
{
    // At least one byte, since a read of zero bytes would be taken below for the end of the file.
    QByteArray pedaco(qsizetype(std::max<qint64>(bloco, 1)), Qt::Uninitialized);
    QByteArray resto;
    for (;;) {
        const qint64 lidos = arquivo.read(pedaco.data(), pedaco.size());
        if (lidos < 0)
            return false;
        if (lidos == 0)
            break;
        const char* p = pedaco.constData();
        qsizetype inicio = 0;
        while (inicio < lidos) {
            const void* lf = std::memchr(p + inicio, '\n', size_t(lidos - inicio));
            if (!lf) {
                // The start of a line whose LF is in a later piece. With pieces of 3 bytes, AB CR
                // LF CD CR LF arrives as AB CR, LF CD and CR LF: AB CR waits here, and the LF of
                // the second piece completes it.
                resto.append(p + inicio, lidos - inicio);
                break;
            }
            const qsizetype fim = static_cast<const char*>(lf) - p;
            if (resto.isEmpty()) {
                // A view straight into the buffer is enough, because Linha makes its own text
                // before the next read overwrites the piece.
                leitura.Linha(QByteArrayView(p + inicio, fim - inicio), true);
            } else {
                resto.append(p + inicio, fim - inicio);
                leitura.Linha(resto, true);
                // Must be emptied here, or the next line would be glued to this one.
                resto.resize(0);
            }
            inicio = fim + 1;
        }
    }
    // Text after the last LF is still a line, and is reported as lacking its CR LF.
    if (!resto.isEmpty())
        leitura.Linha(resto, false);
    return true;
}

QString arquivoVazio() { return QStringLiteral("Arquivo vazio: nenhum registro foi gravado."); }

}  // namespace

// Gives the amount field of segment A, and of segment J when it carries a barcode. An undefined
// field tells TConferenciaLotes to look in the layout's table. The modality is not used.
TCampoArquivo Cnab240Campos::ValorDetalhePadrao(const QString& registro, const QString&)
{
    const QStringView segmento = Segmento.Vista(registro);
    if (segmento == u"A")
        return ValorPagamentoA;
    if (segmento == u"J" && RegistroOpcionalJ.Vista(registro) != QLatin1String("52")) {
        // The PIX form carries 44 zeros where a boleto's J has its barcode.
        const QStringView codigo = CodigoBarrasJ.Vista(registro);
        // all_of is true for an empty range, so the size is tested first: a missing barcode field
        // must not pass for one full of zeros.
        const bool zeros = codigo.size() == CodigoBarrasJ.Tamanho
                        && std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c == u'0'; });
        if (!zeros)
            return ValorPagamentoJ;
    }
    return {};
}

// Returns the defects in full, unlike ConfereArquivoRemessa. For a layout that is not known only
// the line ends are judged.
QStringList VerificaArquivoRemessa(const QByteArray& conteudo, const TLeiauteArquivoRemessa& leiaute)
{
    if (conteudo.isEmpty())
        return {arquivoVazio()};
    TLeituraArquivo leitura(leiaute);
    leLinhas(conteudo, leitura);
    leitura.Fim();
    return leitura.Defeitos();
}

namespace {

// The passes of ConfereArquivoRemessa over a file read to its end.
QStringList confere(const TLeituraArquivo& arquivo, const TLeiauteArquivoRemessa& leiaute, const TTotaisRemessa& totais)
{
    const QString tente = QStringLiteral("Tente gerá-lo novamente!");
    QStringList mensagens;
    // An empty file is read as one empty line.
    const bool vazio = arquivo.Linhas() == 0;
    const int numeroLinhas = vazio ? 1 : arquivo.Linhas();

    // 1. Length pass: the first line of another length.
    const int tamanhoInvalido = vazio ? (arquivo.TamanhoConfere(QString()) ? 0 : 1) : arquivo.PrimeiraDeTamanhoInvalido();
    if (tamanhoInvalido > 0)
        mensagens << QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).").arg(tamanhoInvalido) + u'\n' + tente;

    // 2. Header pass: a failure ends the check.
    const TLeiauteArquivoRemessa::THeader& h = leiaute.Header;
    if (h.Confere) {
        const QString& primeira = arquivo.Primeira();
        // A bank or record number field the layout does not define counts as matching; the type is
        // compared in any case.
        const bool banco = !h.CampoBanco.Definido() || igual(h.CampoBanco, primeira, h.CodigoBanco);
        const bool numeroUm = !h.NumeroRegistro.Definido() || igual(h.NumeroRegistro, primeira, 1);
        if (!banco || tipoDe(leiaute, primeira) != leiaute.TipoHeader || !numeroUm) {
            // A length message already in the list stays ahead of this one; the trailer, count and
            // total passes are skipped.
            mensagens << h.Mensagem;
            return mensagens;
        }
        if (h.HeaderLote) {
            // Empty when the file has a single line, which then fails the test below.
            const QString& segunda = arquivo.Segunda();
            if (!igual(h.CampoBanco, segunda, h.CodigoBanco) || tipoDe(leiaute, segunda) != u"1") {
                mensagens << QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!");
                return mensagens;
            }
        }
    }

    // 3. Trailer pass.
    const TLeiauteArquivoRemessa::TTrailer& t = leiaute.Trailer;
    if (t.Confere) {
        const QString& ultima = arquivo.Ultima();
        // A wrong type and a wrong line count exclude each other here, and neither ends the check.
        // With SoDetalhes the trailer's field must hold one less than the number of lines.
        if (tipoDe(leiaute, ultima) != leiaute.TipoTrailer)
            mensagens << (t.FaltaTrailer
                              ? QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!")
                              : QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(numeroLinhas));
        else if (t.Linhas.Definido() && !igual(t.Linhas, ultima, numeroLinhas - (t.SoDetalhes ? 1 : 0)))
            mensagens << QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
    }

    // 4. Count pass.
    int contados = totais.QuantidadeDetalhes;
    // contados starts equal to the expected quantity, so Nenhuma cannot fail. Only LinhasMenosDois
    // looks at the file, leaving out header and trailer: 10 lines give 8. The other two work on
    // the caller's counters: 12 and 4 give 8 when subtracted, 16 when added.
    switch (leiaute.ContagemTitulos) {
    case TLeiauteArquivoRemessa::TContagemTitulos::Nenhuma: break;
    case TLeiauteArquivoRemessa::TContagemTitulos::LinhasMenosDois: contados = numeroLinhas - 2; break;
    case TLeiauteArquivoRemessa::TContagemTitulos::ArquivoMenosLote: contados = totais.RegistrosArquivo - totais.RegistrosLote; break;
    case TLeiauteArquivoRemessa::TContagemTitulos::ArquivoMaisLote: contados = totais.RegistrosArquivo + totais.RegistrosLote; break;
    }
    if (contados != totais.QuantidadeDetalhes)
        mensagens << (leiaute.ContagemLancamentos ? QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,")
                                                  : QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,"))
                         + u'\n' + QStringLiteral("não confere com a quantidade gerada!");

    // 5. Total pass.
    if (totais.ValorTotalGerado.ToPlain(2) != totais.ValorTotalPagamento.ToPlain(2))
        mensagens << QStringLiteral("O Valor Total a Pagar não confere com a soma ") + u'\n'
                         + QStringLiteral("dos valores de pagamento de cada título!");

    // 6. The file against its whole description, told only when nothing above was.
    if (mensagens.isEmpty()) {
        // An empty file has no defects gathered by the reader, so its message is supplied here.
        const QStringList defeitos = vazio ? QStringList{arquivoVazio()} : arquivo.Defeitos();
        if (!defeitos.isEmpty())
            mensagens << defeitos.first() + u'\n' + tente;
    }
    return mensagens;
}

}  // namespace

QStringList ConfereArquivoRemessa(const QByteArray& conteudo, const TLeiauteArquivoRemessa& leiaute, const TTotaisRemessa& totais)
{
    TLeituraArquivo leitura(leiaute);
    leLinhas(conteudo, leitura);
    leitura.Fim();
    return confere(leitura, leiaute, totais);
}

// True means that the device was read, not that the file passed: that shows in mensagens, which is
// replaced on success and left untouched when reading fails.
bool ConfereArquivoRemessa(QIODevice& arquivo, const TLeiauteArquivoRemessa& leiaute, const TTotaisRemessa& totais,
                           QStringList& mensagens, qint64 bloco)
{
    TLeituraArquivo leitura(leiaute);
    if (!leLinhas(arquivo, leitura, bloco))
        return false;
    leitura.Fim();
    mensagens = confere(leitura, leiaute, totais);
    return true;
}

// The batch check is set for every bank code; the header, trailer and count passes are set only
// for the codes tested below.
TLeiauteArquivoRemessa LeiauteCnab240(int codigoBanco)
{
    TLeiauteArquivoRemessa l;
    l.Nome = QStringLiteral("CNAB 240");
    l.TipoRegistro = Cnab240Campos::TipoRegistro;
    l.TamanhoPadrao = 240;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    // Types 0 and 9 are left out on purpose: they are expected only on the first and last lines,
    // so one found between them is a defect.
    l.TiposDetalhe = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")};
    // The empty list of types makes this field count every line of the file.
    l.Contagens = {{Cnab240Campos::QuantidadeRegistros, {}}};
    l.Lotes.Confere = true;
    // Padded to three digits because the batch check compares it as text: code 1 becomes 001. The
    // header pass uses the number itself.
    l.Lotes.CodigoBanco = QStringLiteral("%1").arg(codigoBanco, 3, 10, QLatin1Char('0'));
    // The banks whose files the job has always looked at first by their header and trailer.
    const bool comPasses = codigoBanco == 1 || codigoBanco == 237 || codigoBanco == 341 || codigoBanco == 356 || codigoBanco == 399;
    if (comPasses) {
        l.Header.Confere = true;
        l.Header.CampoBanco = Cnab240Campos::Banco;
        l.Header.CodigoBanco = codigoBanco;
        l.Header.HeaderLote = true;
        l.Header.Mensagem = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
        l.Trailer.Confere = true;
        l.Trailer.FaltaTrailer = codigoBanco == 1 || codigoBanco == 399;
        l.ContagemTitulos = TLeiauteArquivoRemessa::TContagemTitulos::ArquivoMenosLote;
        l.ContagemLancamentos = codigoBanco == 1;
    }
    return l;
}

// Describes only what the passes of ConfereArquivoRemessa need. No detail types, counts or totals
// are set, so lines between header and trailer are judged by their length and line ends.
TLeiauteArquivoRemessa LeiauteUnibanco()
{
    TLeiauteArquivoRemessa l;
    l.Nome = QStringLiteral("Unibanco 320");
    l.TipoRegistro = {1, 1};
    l.TamanhoPadrao = 320;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.Header.Confere = true;
    l.Header.NumeroRegistro = {315, 6};
    l.Header.Mensagem = QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!");
    l.Trailer.Confere = true;
    // The same positions as the header's record number: the header must hold 1 there, and the
    // trailer the number of lines, 5 in a file of five.
    l.Trailer.Linhas = {315, 6};
    l.ContagemTitulos = TLeiauteArquivoRemessa::TContagemTitulos::ArquivoMaisLote;
    return l;
}

// Sets a width and no record type field, so lines are not told apart by type and one length
// applies to them all.
TLeiauteArquivoRemessa LeiauteLargura(int largura)
{
    TLeiauteArquivoRemessa l;
    l.Nome = QStringLiteral("CNAB %1").arg(largura);
    l.TamanhoPadrao = largura;
    return l;
}
