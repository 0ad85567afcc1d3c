/*
 * Turns the detail records of a CNAB 240 return into review lines, driven by a table of field
 * positions per segment. Detalhe chooses the table row for a record, NomeiaItem turns its own
 * number into a search key, and Preenche or PreencheDesconhecido writes the columns. These steps
 * share segmento_ and numero_, so Detalhe must have accepted the record before the others run, and
 * NomeiaItem must precede Preenche. The confirmation dialect adds pago_, which remembers across
 * the whole file whether a "00" was seen.
 */
#include "payments/returns/RetornoCnab240.h"

#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/returns/LinhaRevisao.h"
#include "payments/returns/ProcessamentoRetorno.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "shared/Rotinas.h"

namespace Retorno {

void TipoRetornoPagamentos(TProcessamentoRetorno& form)
{
    form.TipoRetorno = 0;
    form.DefineLegenda(QStringLiteral("Confirmação de Pagamentos"));
}

// The values follow the declaration order of TSegmentoRetorno, so a field added or moved there
// shifts every row here. An empty {} is an undefined field.
QList<TSegmentoRetorno> SegmentosCnab240Padrao()
{
    TSegmentoRetorno a{u'A', Pos(74, 93), Pos(44, 73), Pos(21, 23), Pos(24, 28), Pos(29, 29), true, Pos(30, 41), Pos(42, 42), true, 0,
                       Pos(163, 177), Pos(163, 177), Pos(94, 101), Pos(155, 162)};
    TSegmentoRetorno j{u'J', Pos(183, 202), Pos(62, 91), Pos(18, 20), {}, {}, false, {}, {}, false, 0,
                       Cnab240Campos::ValorPagamentoJ, Cnab240Campos::ValorPagamentoJ, Pos(92, 99), Pos(145, 152)};
    // For segment O, 356 is compared with the bank read at 18-20; agency and account are taken
    // only when they match.
    TSegmentoRetorno o{u'O', Pos(123, 142), Pos(62, 91), Pos(18, 20), Pos(38, 41), {}, true, Pos(42, 48), {}, true, 356,
                       Pos(108, 122), Pos(108, 122), Pos(92, 99), Pos(100, 107)};
    TSegmentoRetorno n{u'N', Pos(18, 37), Pos(58, 87), Cnab240Campos::Banco, {}, {}, true, {}, {}, true, 0,
                       Pos(96, 110), Pos(96, 110), Pos(88, 95), Pos(88, 95)};
    return {a, j, o, n};
}

TDialetoRetornoCnab240::TDialetoRetornoCnab240(QList<TSegmentoRetorno> segmentos, TChaveCnab240 chave, TJ52 j52)
    : segmentos_(std::move(segmentos)), chave_(chave), j52_(j52)
{
}

TLeiauteRetorno TDialetoRetornoCnab240::Leiaute() const { return LeiauteRetorno(LeiauteCnab240(banco_.toInt())); }

// A batch header is consumed here: its payment form stays in e.FormaPagamento for the details that
// follow, and false keeps it from being handled as a payment. Only a type 3 record whose segment
// is in the table returns true.
bool TDialetoRetornoCnab240::Detalhe(TExecucaoRetorno& e, const TRegistroRetorno& r)
{
    if (r.Aparado(Cnab240Campos::TipoRegistro) == u"1") {
        e.FormaPagamento = r.Aparado(Cnab240Campos::FormaLancamento);
        LoteLido(e, r);
        return false;
    }
    if (r.Campo(Cnab240Campos::TipoRegistro) != u"3")
        return false;
    const QString letra = r.Aparado(Cnab240Campos::Segmento);
    if (letra == u"J") {
        // "52" at the optional-record field marks a J-52. So52 skips it on that alone,
        // PosicaoBrancaE52 only if position 15 is blank too, and Ignorado lets it through for
        // NomeiaItem to mark as optional.
        const bool e52 = r.Campo(Cnab240Campos::RegistroOpcionalJ) == u"52";
        if ((j52_ == TJ52::PosicaoBrancaE52 && e52 && r.Posicao(15).trimmed().isEmpty()) || (j52_ == TJ52::So52 && e52))
            return false;
    }
    // Cleared first so that an unlisted segment cannot keep the row of an earlier record. The
    // pointer goes into segmentos_, so the list must not change while a record is being handled.
    segmento_ = nullptr;
    for (const TSegmentoRetorno& s : segmentos_)
        if (letra.size() == 1 && s.Segmento == letra[0])
            segmento_ = &s;
    if (!segmento_)
        return false;
    DetalheLido(e, r);
    return true;
}

// Chave is set only when the number converts; otherwise it stays as the caller left it, while
// Numero still carries the text for display.
void TDialetoRetornoCnab240::NomeiaItem(TExecucaoRetorno&, const TRegistroRetorno& r, TItemRetorno& item)
{
    const QString texto = r.Aparado(Segmento().Numero);
    // A J-52 (the layouts that try it as a J) that names no item is no payment record of its own.
    item.Opcional = j52_ == TJ52::Ignorado && Segmento().Segmento == u'J' && r.Campo(Cnab240Campos::RegistroOpcionalJ) == u"52";
    item.Busca = TBuscaItem::Item;
    qint64 chave = 0;
    bool numerico = true;
    switch (chave_) {
    case TChaveCnab240::Digitos:
        // "AB-0012" gives the digits "0012". Without digits the original text is shown and no key
        // is set.
        numero_ = SomenteDigitos(texto);
        numerico = !numero_.isEmpty() && ChaveNumerica(numero_, chave);
        if (numero_.isEmpty())
            numero_ = texto;
        break;
    case TChaveCnab240::Direta:
        numero_ = texto;
        numerico = ChaveNumerica(texto, chave);
        break;
    case TChaveCnab240::DigitosOuZero: {
        const QString digitos = SomenteDigitos(texto);
        // No digits counts as success with chave still 0, so the key and the shown number are both
        // 0. Digits that do not convert fall back to the text without a key.
        numerico = digitos.isEmpty() || ChaveNumerica(digitos, chave);
        numero_ = numerico ? QString::number(chave) : texto;
        break;
    }
    }
    item.Numero = numero_;
    if (numerico)
        item.Chave = chave;
}

// Reads pairs at 231, 233, 235, 237 and 239. The list has five entries even when codes are blank,
// which lets callers use first() and index up to 4.
QStringList TDialetoRetornoCnab240::Ocorrencias(const TRegistroRetorno& r)
{
    QStringList codigos;
    for (int p = 231; p <= 239; p += 2)
        codigos << r.Aparado(p, p + 1);
    return codigos;
}

bool TDialetoRetornoCnab240::SemResultado(const QString& dataPagamento) const
{
    return dataPagamento.isEmpty() || dataPagamento == u"00000000";
}

QDate TDialetoRetornoCnab240::DataPagamento(const TRegistroRetorno& r) const
{
    const QString texto = r.Aparado(Segmento().Pagamento);
    return DataAceita(DataDDMMAAAA(texto), texto);
}

// Only the first code counts: "BD" followed by "00" is scheduled here, whereas the confirmation
// dialect would call it paid.
void TDialetoRetornoCnab240::Resultado(const TRegistroRetorno& r, const QStringList& ocorrencias, TLinhaRevisao& linha)
{
    const QString& ir1 = ocorrencias.first();
    if (ir1 == u"00")
        linha.Aceita(DataPagamento(r));
    else if (ir1 == u"BD")
        linha.Agenda(DataPagamento(r));
    else
        linha.Rejeita();
}

void TDialetoConfirmacaoCnab240::Inicio(TExecucaoRetorno& e)
{
    e.Form.TipoRetorno = 1;
    pago_ = false;
}

// The kind is computed again from pago_ because a dialect may change it record by record, as
// Itaú's does. One "00" anywhere makes the whole file a payment confirmation.
void TDialetoConfirmacaoCnab240::Fim(TExecucaoRetorno& e)
{
    e.Form.TipoRetorno = pago_ ? 0 : 1;
    // The caption tells the file's final kind, not that of its last record.
    e.Form.DefineLegenda(pago_ ? QStringLiteral("Confirmação de Pagamentos") : QStringLiteral("Confirmação de Agendamento"));
    TDialetoRetornoCnab240::Fim(e);
}

// For dialects to call from DetalheLido. Without a "00" it changes nothing, so the caller decides
// what such a record means; pago_ is never taken back during a file.
bool TDialetoConfirmacaoCnab240::ConfirmaPagamentos(TExecucaoRetorno& e, const TRegistroRetorno& r)
{
    if (!Ocorrencias(r).contains(QStringLiteral("00")))
        return false;
    e.Form.TipoRetorno = 0;
    e.Form.DefineLegenda(QStringLiteral("Confirmação de Pagamentos"));
    pago_ = true;
    return true;
}

// "00" is tested before "BD", so a record carrying both is paid, whatever their order.
void TDialetoConfirmacaoCnab240::Resultado(const TRegistroRetorno& r, const QStringList& ocorrencias, TLinhaRevisao& linha)
{
    if (ocorrencias.contains(QStringLiteral("00")))
        linha.Aceita(DataPagamento(r));
    else if (ocorrencias.contains(QStringLiteral("BD")))
        linha.Agenda(DataPagamento(r));
    else
        linha.Rejeita();
}

void TDialetoRetornoCnab240::PreencheItem(TExecucaoRetorno& e, const TItemRetorno& item, TLinhaRevisao& linha)
{
    linha.Texto("TIPO", QStringLiteral("D"));
    linha.Inteiro("TIPO_DOCUMENTO", 0);
    linha.Numero("FORMA_PAGAMENTO", e.FormaPagamento);
    linha.Texto("NUMERO_TITULO", QString::number(item.SequencialTituloPagar.toLongLong()));
    linha.Numero("ID_TITULO_PAGAR_MODALIDADE", item.IdModalidade.toString());
}

void TDialetoRetornoCnab240::Preenche(TExecucaoRetorno& e, const TRegistroRetorno& r, const TItemRetorno& item, TLinhaRevisao& linha)
{
    const TSegmentoRetorno& s = Segmento();
    linha.Texto("NUMERO_PAGAMENTO", numero_);
    linha.Texto("FORNECEDOR", r.Aparado(s.Fornecedor));
    linha.Numero("BANCO", r.Aparado(s.Banco));
    // BANCO is read back from the line, so it must be written before this. With BancoDaConta 0 the
    // account always applies; in segment O, bank 237 against 356 empties agency and account.
    const bool conta = s.BancoDaConta == 0 || linha.LeInteiro("BANCO") == s.BancoDaConta;
    linha.Texto("AGENCIA", conta ? r.Aparado(s.Agencia) : QString());
    if (s.DefineDigitoAgencia)
        linha.Texto("DIGITO_AGENCIA", r.Aparado(s.DigitoAgencia));
    linha.Numero("CONTA_CORRENTE", conta ? r.Aparado(s.Conta) : QString());
    linha.Texto("DIGITO_CONTA_CORRENTE", r.Aparado(s.DigitoConta));
    linha.Centavos("VALOR_DOCUMENTO", r.Aparado(s.ValorDocumento));
    linha.Centavos("VALOR_PAGAMENTO", r.Aparado(s.ValorPagamento));
    linha.Data("DATA_VENCIMENTO", DataDDMMAAAA(r.Aparado(s.Vencimento)));
    const QStringList ocorrencias = Ocorrencias(r);
    static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
    // An override of OcorrenciasLidas may lower the count but must not exceed 5, the size of both
    // kIr and the code list.
    for (int i = 0; i < OcorrenciasLidas(); ++i)
        linha.Texto(kIr[i], ocorrencias[i]);
    // Runs after the agency and account are written, so an override can still clear them, as
    // HSBC's does for segment J.
    PreencheItem(e, item, linha);
    // A line cut before the end of its payment date says nothing of the payment.
    if (r.Completo(s.Pagamento) && !SemResultado(r.Aparado(s.Pagamento)))
        Resultado(r, ocorrencias, linha);
    linha.Numero("CODIGO_BANCO", r.Aparado(Cnab240Campos::Banco));
    // The account total needs both a segment that allows it and an account that was actually
    // taken; a segment O of another bank falls to the supplier total.
    if (s.CampoTotalConta && conta)
        linha.CampoTotalConta();
    else
        linha.CampoTotalFornecedor();
}

// With no item found, only what the record itself says is written: no payment number, item columns
// or outcome.
void TDialetoRetornoCnab240::PreencheDesconhecido(TExecucaoRetorno&, const TRegistroRetorno& r, TLinhaRevisao& linha)
{
    const TSegmentoRetorno& s = Segmento();
    linha.Texto("FORNECEDOR", r.Aparado(s.Fornecedor));
    linha.CentavosSeValor("VALOR_DOCUMENTO", r.Aparado(s.ValorDocumento));
    linha.CentavosSeValor("VALOR_PAGAMENTO", r.Aparado(s.ValorPagamento));
    linha.Data("DATA_VENCIMENTO", DataDDMMAAAA(r.Aparado(s.Vencimento)));
    const QStringList ocorrencias = Ocorrencias(r);
    static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
    for (int i = 0; i < OcorrenciasLidas(); ++i)
        linha.Texto(kIr[i], ocorrencias[i]);
    // Cleared first, so the column stays empty when the bank field does not read as a number.
    linha.Limpa("CODIGO_BANCO");
    qint64 banco = 0;
    if (Cnab240Campos::Banco.Numero(r.Texto(), banco))
        linha.Inteiro("CODIGO_BANCO", banco);
}

}  // namespace Retorno
