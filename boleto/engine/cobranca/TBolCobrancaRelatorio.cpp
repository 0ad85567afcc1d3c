// The report of the collection component: its lines, and the same lines as a PDF.
#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/TBolCobranca.h"
#include "platform/core/SysUtils.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TMemoryDataSource.h"
#include "platform/report/TQuickRep.h"

namespace {

// Maps an occurrence to the Portuguese wording shown on the first line of a title's block. Any
// value without its own case falls to the default text, so LinhasTitulo gets something to print
// whatever the title holds.
QString TextoOcorrencia(TTipoOcorrencia o)
{
    // The default label keeps the compiler's usual missing-enumerator warning quiet: a newly added
    // occurrence prints as "Outra ocorrência não identificada" until it gets a case here.
    switch (o) {
    case toRemessaRegistrar: return QStringLiteral("Registrar o título no banco");
    case toRemessaBaixar: return QStringLiteral("Baixar o título no banco");
    case toRemessaDebitarEmConta: return QStringLiteral("Debitar em conta");
    case toRemessaConcederAbatimento: return QStringLiteral("Conceder abatimento");
    case toRemessaCancelarAbatimento: return QStringLiteral("Cancelar abatimento");
    case toRemessaConcederDesconto: return QStringLiteral("Conceder desconto");
    case toRemessaCancelarDesconto: return QStringLiteral("Cancelar desconto");
    case toRemessaAlterarVencimento: return QStringLiteral("Alterar vencimento");
    case toRemessaProtestar: return QStringLiteral("Protestar o título");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("Cancelar instrução de protesto");
    case toRemessaDispensarJuros: return QStringLiteral("Dispensar juros");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("Alterar nome e endereço do sacado");
    case toRemessaOutrasOcorrencias: return QStringLiteral("Outras ocorrências de remessa");
    case toRetornoRegistroConfirmado: return QStringLiteral("Registro do título foi confirmado");
    case toRetornoRegistroRecusado: return QStringLiteral("Registro do título foi recusado");
    case toRetornoComandoRecusado: return QStringLiteral("Comando recusado");
    case toRetornoLiquidado: return QStringLiteral("O título foi liquidado");
    case toRetornoBaixado: return QStringLiteral("O título foi baixado");
    case toRetornoRecebimentoInstrucaoBaixar: return QStringLiteral("Recebimento de instrução para baixar título");
    case toRetornoBaixaOuLiquidacaoEstornada: return QStringLiteral("Baixa / liquidação estornada");
    case toRetornoTituloEmSer: return QStringLiteral("Título em ser");
    case toRetornoRecebimentoInstrucaoConcederAbatimento:
        return QStringLiteral("Recebimento de instrução para conceder abatimento");
    case toRetornoAbatimentoConcedido: return QStringLiteral("Abatimento concedido");
    case toRetornoRecebimentoInstrucaoCancelarAbatimento:
        return QStringLiteral("Recebimento de instrução para cancelar abatimento");
    case toRetornoAbatimentoCancelado: return QStringLiteral("Abatimento cancelado");
    case toRetornoRecebimentoInstrucaoConcederDesconto:
        return QStringLiteral("Recebimento de instrução para conceder desconto");
    case toRetornoDescontoConcedido: return QStringLiteral("Desconto concedido");
    case toRetornoRecebimentoInstrucaoCancelarDesconto:
        return QStringLiteral("Recebimento de instrução para cancelar desconto");
    case toRetornoDescontoCancelado: return QStringLiteral("Desconto cancelado");
    case toRetornoRecebimentoInstrucaoAlterarDados: return QStringLiteral("Recebimento de instrução para alterar dados");
    case toRetornoDadosAlterados: return QStringLiteral("Dados alterados");
    case toRetornoRecebimentoInstrucaoAlterarVencimento:
        return QStringLiteral("Recebimento de instrução para alterar vencimento");
    case toRetornoVencimentoAlterado: return QStringLiteral("Vencimento alterado");
    case toRetornoRecebimentoInstrucaoProtestar: return QStringLiteral("Recebimento de instrução para protestar título");
    case toRetornoProtestado: return QStringLiteral("Título protestado");
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        return QStringLiteral("Recebimento de instrução para sustar protesto");
    case toRetornoProtestoSustado: return QStringLiteral("Protesto sustado");
    case toRetornoDebitoEmConta: return QStringLiteral("Debitado em conta");
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
        return QStringLiteral("Recebimento de instrução para alterar nome do sacado");
    case toRetornoNomeSacadoAlterado: return QStringLiteral("Nome do sacado alterado");
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return QStringLiteral("Recebimento instrução para alterar endereço do sacado");
    case toRetornoEnderecoSacadoAlterado: return QStringLiteral("Endereço do sacado alterado");
    case toRetornoEncaminhadoACartorio: return QStringLiteral("Título encaminhado para cartório");
    case toRetornoRetiradoDeCartorio: return QStringLiteral("Título retirado do cartório");
    case toRetornoRecebimentoInstrucaoDispensarJuros:
        return QStringLiteral("Recebimento de instrucão para dispensar juros");  // the bank's spelling, kept
    case toRetornoJurosDispensados: return QStringLiteral("Juros dispensados");
    case toRetornoManutencaoTituloVencido: return QStringLiteral("Manutenção de título vencido");
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return QStringLiteral("Recebimento de instrução para alterar tipo de cobrança");
    case toRetornoTipoCobrancaAlterado: return QStringLiteral("Tipo de cobrança alterado");
    case toRetornoDespesasProtesto: return QStringLiteral("Despesas com protesto");
    case toRetornoDespesasSustacaoProtesto: return QStringLiteral("Despesas com sustação de protesto");
    case toRetornoProtestoOuSustacaoEstornado: return QStringLiteral("Protesto ou sustação estornado");
    case toRetornoDebitoTarifas: return QStringLiteral("Débito de tarifas");
    case toRetornoOutrasOcorrencias: return QStringLiteral("Outra ocorrência de retorno");
    default: return QStringLiteral("Outra ocorrência não identificada");
    }
}

// Formats an amount with grouped thousands and two decimals; the 0 before the point keeps a digit
// there for amounts below one. The conversion to double is for display only: sums are done on
// Currency before they come here.
QString Valor(const Currency& v) { return FormatFloat(QStringLiteral("#,##0.00"), v.ToDouble()); }

// A CPF has 11 digits and a CEP 8: the masks have room for exactly those.
void LinhasPessoa(QStringList& r, const TBolPessoa& p, const TBolCedente* cedente)
{
    // Without a number the masks would print only their separators.
    const bool semNumero = p.NumeroCPFCGC.trimmed().isEmpty();
    // The registration type chooses both the label and the mask, as in 12345678901 printed as
    // 123.456.789-01 for a person. Any other type prints the number as stored, since its length is
    // not known.
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ")
                 + (semNumero ? QString() : AplicarMascara(u"!###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC));
        break;
    case tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ")
                 + (semNumero ? QString() : AplicarMascara(u"!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
        break;
    default:
        r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC;
        break;
    }
    // One filled part is enough to print the address line. The parts are joined before the test so
    // that an address of blanks only leaves no line of bare dashes.
    const TBolEndereco& e = p.Endereco;
    if (!(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP).trimmed().isEmpty())
        r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento
                 + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ")
                 + e.Estado + QStringLiteral(" - ") + AplicarMascara(u"#####\\-###;0; ", e.CEP);
    // The bank code decides whether this line appears: an agency or account number without a bank
    // code is not shown.
    const TBolContaBancaria& c = p.ContaBancaria;
    if (!c.Banco.Codigo().trimmed().isEmpty())
        r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito() + QStringLiteral(" - ")
                 + BolNomeBanco(c.Banco.Codigo()) + QStringLiteral(" / ") + c.CodigoAgencia.trimmed()
                 + QStringLiteral(" / ") + c.NumeroConta.trimmed() + u'-' + c.DigitoConta.trimmed();
    // The code of the cedente lies outside the TBolPessoa part, hence the separate pointer. It is
    // null for the payer, and the null test must stay first because the rest of the condition
    // dereferences it.
    if (cedente && !(cedente->CodigoCedente + cedente->DigitoCodigoCedente).trimmed().isEmpty())
        r << QStringLiteral(" Código cedente  : ") + cedente->CodigoCedente.trimmed() + u'-'
                 + cedente->DigitoCodigoCedente.trimmed();
}

// Appends one title's block to r: occurrence, numbers, dates, amounts, both parties, instructions
// and a closing rule. Most optional fields go through the three lambdas below, which drop the
// whole line when there is nothing to show. Labels are padded to 17 characters before the colon so
// that the values line up in a fixed-width font; a new label should keep that width.
void LinhasTitulo(QStringList& r, const TBolTitulo& t)
{
    // The empty entry sets the block apart from the heading or from the previous title.
    r << QString() << QStringLiteral("Tipo ocorrência  : ") + TextoOcorrencia(t.TipoOcorrencia);
    // Trimming serves only the test: a value that has text is printed with its own blanks. r is
    // captured by reference, so the lambdas append to the caller's list in the order they are
    // called.
    auto texto = [&r](const char16_t* rotulo, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            r << QString::fromUtf16(rotulo) + valor;
    };
    // An unset QDate is invalid, so a date the title does not carry leaves no line.
    auto data = [&r](const char16_t* rotulo, const QDate& d) {
        if (d.isValid())
            r << QString::fromUtf16(rotulo) + DateToStr(d);
    };
    // A default Currency is zero, so zero and negative amounts are both left out.
    auto positivo = [&r](const char16_t* rotulo, const Currency& v) {
        if (v > Currency())
            r << QString::fromUtf16(rotulo) + Valor(v);
    };
    texto(u"Motivo rejeição  : ", t.MotivoRejeicaoComando);
    texto(u"Seu número       : ", t.SeuNumero);
    // Built by hand rather than through texto because the check digit may have to be joined on. It
    // is computed from the whole title and added only when the account's ImprimirDigitoBoleto is
    // exactly 1; any other value prints the number alone.
    if (!t.NossoNumero.trimmed().isEmpty()) {
        QString nosso = t.NossoNumero;
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            nosso += u'-' + BolDigitoNossoNumero(t);
        r << QStringLiteral("Nosso número     : ") + nosso;
    }
    texto(u"Carteira         : ", t.Carteira);
    texto(u"Número documento : ", t.NumeroDocumento);
    data(u"Data documento   : ", t.DataDocumento);
    data(u"Data vencimento  : ", t.DataVencimento);
    data(u"Data ocorrência  : ", t.DataOcorrencia);
    data(u"Data crédito     : ", t.DataCredito);
    // Printed without a test, unlike the optional amounts around it, so a title of zero value
    // still shows 0 here.
    r << QStringLiteral("Valor documento  : ") + Valor(t.ValorDocumento);
    positivo(u"Despesa cobrança : ", t.ValorDespesaCobranca);
    data(u"Abatimento até   : ", t.DataAbatimento);
    positivo(u"Valor abatimento : ", t.ValorAbatimento);
    // A valid date changes the meaning of the amount: with it two lines come out, the limit date
    // and a value per day; without it one line gives the amount as a plain discount.
    if (t.ValorDesconto > Currency()) {
        if (t.DataDesconto.isValid())
            r << QStringLiteral("Desconto até     : ") + DateToStr(t.DataDesconto)
              << QStringLiteral("Vr. desconto/dia : ") + Valor(t.ValorDesconto);
        else
            r << QStringLiteral("Valor desconto   : ") + Valor(t.ValorDesconto);
    }
    // Same choice as for the discount: with a starting date the amount is labelled as interest per
    // day, without one as a single sum.
    if (t.ValorMoraJuros > Currency()) {
        if (t.DataMoraJuros.isValid())
            r << QStringLiteral("Juros a partir de: ") + DateToStr(t.DataMoraJuros)
              << QStringLiteral("Valor juros/dia  : ") + Valor(t.ValorMoraJuros);
        else
            r << QStringLiteral("Valor mora/juros : ") + Valor(t.ValorMoraJuros);
    }
    positivo(u"Outros acréscimos: ", t.ValorOutrosCreditos);
    positivo(u"Valor IOF        : ", t.ValorIOF);
    // The net credit is worked out here, not read from the title, and only when there is a credit
    // date. For a document of 100.00 with 2.50 of collection cost, 5.00 of discount and 1.20 of
    // interest it gives 93.70. ValorOutrasDespesas is subtracted too, though it has no line of its
    // own in the block.
    if (t.DataCredito.isValid())
        r << QStringLiteral("Valor do crédito : ")
                 + Valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                         + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    data(u"Protestar em     : ", t.DataProtesto);
    data(u"Baixar em        : ", t.DataBaixa);
    r << QStringLiteral("CEDENTE");
    // The same object goes in twice: as the person, for the lines shared with the payer, and as
    // the cedente, for its code.
    LinhasPessoa(r, t.Cedente, &t.Cedente);
    r << QStringLiteral("SACADO");
    LinhasPessoa(r, t.Sacado, nullptr);
    // Joined into a single entry that holds line feeds, so one list entry may span several printed
    // lines. GerarRelatorioPDF splits it again.
    const QString instrucoes = t.Instrucoes.join(u'\n');
    if (!instrucoes.trimmed().isEmpty())
        r << QStringLiteral("<INSTRUÇÕES>     :") << instrucoes;
    r << QString() << QString(80, u'-');
}

}  // namespace

// Builds the heading from the component's fields, then a block per title in list order, then the
// unread records if there are any. It changes nothing in the component, so it can be called before
// or after a file is read or written; with no titles the heading still comes out.
QStringList TBolCobranca::GerarRelatorio() const
{
    QStringList r;
    r << QString(80, u'=') << QString() << QStringLiteral("Nome do arquivo  : ") + NomeArquivo
      << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo)
      << QStringLiteral("Data do arquivo  : ") + DateTimeToStr(DataArquivo);
    // The default covers a layout outside the two named ones, so the heading keeps the same number
    // of lines.
    switch (LayoutArquivo) {
    case laCNAB240: r << QStringLiteral("Layout do arquivo: CNAB240"); break;
    case laCNAB400: r << QStringLiteral("Layout do arquivo: CNAB400"); break;
    default: r << QStringLiteral("Layout do arquivo: Outro"); break;
    }
    switch (TipoMovimento) {
    case tmRemessa: r << QStringLiteral("Tipo de movimento: Remessa"); break;
    case tmRetorno: r << QStringLiteral("Tipo de movimento: Retorno"); break;
    case tmRemessaTeste: r << QStringLiteral("Tipo de movimento: Remessa - Teste"); break;
    case tmRetornoTeste: r << QStringLiteral("Tipo de movimento: Retorno - Teste"); break;
    default: r << QStringLiteral("Tipo de movimento: Outro"); break;
    }
    r << QString() << QString(80, u'=');
    for (int i = 0; i < Titulos.Count(); ++i)
        LinhasTitulo(r, *Titulos[i]);
    // The section is left out when nothing was passed over. Its count is the number of list
    // entries, and the records follow one per entry, already carrying their line number and
    // reason.
    if (!RegistrosNaoLidos.isEmpty()) {
        r << QString() << QStringLiteral("REGISTROS NÃO LIDOS (%1): confira-os com o banco").arg(RegistrosNaoLidos.size());
        r << RegistrosNaoLidos;
        r << QString() << QString(80, u'-');
    }
    return r;
}

// Turns the entries of GerarRelatorio into rows of one field and lets the report engine print one
// detail band per row under a page header.
void TBolCobranca::GerarRelatorioPDF(const QString& Arquivo) const
{
    // Declared before the report, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the rows outlive their user.
    TMemoryDataSource linhas;
    // An entry with line feeds becomes several rows, since a row has room for one text line. The
    // split keeps empty parts, so an empty entry still yields one empty row and the blank lines of
    // the report survive.
    for (const QString& entrada : GerarRelatorio())
        for (const QString& linha : entrada.split(u'\n'))
            linhas.Append({{QStringLiteral("LINHA"), linha}});

    TQuickRep relatorio;
    relatorio.ReportTitle = QStringLiteral("Relatório de cobrança");
    relatorio.DataSet = &linhas;
    TQRBand* cabecalho = relatorio.AddBand(rbPageHeader, 9);
    auto* titulo = cabecalho->Add<TQRLabel>(QStringLiteral("QRLabelTitulo"));
    titulo->Caption = relatorio.ReportTitle;
    titulo->Font.Size = 12;
    titulo->Font.Bold = true;
    titulo->Width = 120;
    titulo->Height = 6;
    // Shares the header band with the title: it starts at 150, past the title's width of 120, and
    // ends at 190 with its text against the right edge.
    auto* pagina = cabecalho->Add<TQRSysData>(QStringLiteral("QRSysPagina"));
    pagina->Data = qrsPageNumberOfCount;
    pagina->Text = QStringLiteral("Página ");
    pagina->Font.Size = 8;
    pagina->Left = 150;
    pagina->Width = 40;
    pagina->Height = 5;
    pagina->Alignment = taRightJustify;

    TQRBand* detalhe = relatorio.AddBand(rbDetail, 3.6);
    auto* texto = detalhe->Add<TQRDBText>(QStringLiteral("QRDBTextLinha"));
    // Must match the key used when the rows were appended.
    texto->DataField = QStringLiteral("LINHA");
    // A fixed-width font is needed because the labels are aligned with spaces.
    texto->Font.Name = QStringLiteral("DejaVu Sans Mono");
    texto->Font.Size = 8;
    // Wrapping stays off because the band is 3.6 high, room for a single line of 8 point text.
    texto->WordWrap = false;
    texto->Width = detalhe->Width();
    texto->Height = 3.6;
    // Comes last, once the data set, the bands and their fields are in place.
    relatorio.ExportToPdf(Arquivo);
}
