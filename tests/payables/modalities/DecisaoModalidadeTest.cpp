// What the modality form shows for a row, as tables: each bank tab and form of payment (sheet,
// panels, captions, buttons, the fields preset or emptied, the handlers called), every code of
// the fixed lists and of the five database-listed banks' lists, the clearing of a new row by
// group, the payee, drawer and payer defaults, exact membership of a code in a list.
#include "payables/modalities/DecisaoModalidade.h"
#include "payables/modalities/ListasModalidade.h"

#include <gtest/gtest.h>

namespace decisaomodteste {

using P = TPassoTela::Tipo;

// Builds the least input a case needs: the bank, the layout, whether the row is new, and a row
// holding two fields. The form of payment goes in as text, so leading zeros ("01"), three-digit
// codes ("073") and letters ("TED") reach the decision as written. Tests that need more load it on
// top of the returned value. The defaults are a new row and an empty layout.
TEntradaModalidade entrada(int banco, const char* codigo, bool inserindo = true, const char* leiaute = "")
{
    TEntradaModalidade e;
    e.Banco = banco;
    e.LeiautePagfor = QString::fromUtf8(leiaute);
    e.Inserindo = inserindo;
    e.Linha.Carrega(QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromUtf8(codigo));
    // PAGAMENTO_FGTS starts at 0, the ordinary case. The decision table loads its own value over
    // it, because 1 changes what code 11 shows for banks 1 and 356.
    e.Linha.Carrega(QStringLiteral("PAGAMENTO_FGTS"), 0);
    return e;
}

// Expectations written as "A:TabX=1" (tab shown), "V:pnl=0" (panel hidden), "E:edit=1" (enabled),
// "P:TabX" (active sheet), "L:lbl=caption", "I:rg#2=0" (button 3 disabled), "M:edit=8" (max length),
// "F:FIELD=value" ("F:FIELD=~" emptied to null), "C:handler" (called), "-F:FIELD" (not written),
// "-A:TabX" (tab not touched), "-C:handler" (not called).
void confereDecisao(const TDecisaoModalidade& d, const QString& esperado, const QString& caso)
{
    // Items are cut at each semicolon, so an expected caption may hold commas, colons or quotes
    // but no semicolon. Empty parts are dropped, which lets a string end in one. Trimming allows
    // the space after the separator, and also means that a caption ending in a space cannot be
    // expected here.
    for (QString item : esperado.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        item = item.trimmed();
        // The minus is taken off before anything else is read, so that the letter stands at index
        // 0 and the colon at index 1 for both kinds of item. Only a leading minus negates; one
        // inside a caption is left alone.
        const bool nao = item.startsWith(QLatin1Char('-'));
        if (nao)
            item.remove(0, 1);
        const QChar tipo = item[0];
        // Skips the letter and the colon. "I:rgTipoServicoUnb#4=1" gives tipo I, nome
        // "rgTipoServicoUnb#4" and valor "1".
        const QString resto = item.mid(2);
        const QString nome = resto.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first equals sign, so a value may contain further ones. Items
        // without an equals sign (P, C and the negated ones) get an empty valor, which their
        // branches do not read.
        const QString valor = resto.section(QLatin1Char('='), 1);
        const QString contexto = caso + QStringLiteral(": ") + item;
        // Calls are a list of names, not the state of a control, so they are settled here and skip
        // the rest. The whole remainder is compared, argument included:
        // "C:AlternaLayoutContasTributos:B" looks for the entry "AlternaLayoutContasTributos:B".
        // Neither the order of the calls nor how often one occurs is checked.
        if (tipo == u'C') {
            EXPECT_EQ(d.Chamadas().contains(resto), !nao) << qPrintable(contexto) << " chamadas: " << qPrintable(d.Chamadas().join(u' '));
            continue;
        }
        if (tipo == u'F') {
            // A field has three outcomes that must be kept apart: no state at all (the decision
            // did not write it), a state holding null (emptied), and a state holding a value.
            // Hence the test for presence comes before any look at the content.
            const auto estado = d.Estado(nome, P::Campo);
            if (nao) {
                // The state is dereferenced in the message alone, and GoogleTest evaluates the
                // message only when the expectation fails, which is when the state does hold a
                // value.
                EXPECT_FALSE(estado.has_value()) << qPrintable(contexto) << " = " << qPrintable(estado->toString());
            } else if (!estado) {
                ADD_FAILURE() << qPrintable(contexto) << ": not written";
            } else if (valor == u"~") {
                // Emptying must leave null. An empty string would fail here, while "F:FIELD=" with
                // nothing after the sign compares as text with an empty string.
                EXPECT_TRUE(estado->isNull()) << qPrintable(contexto) << " = " << qPrintable(estado->toString());
            } else {
                // Values are compared as text, so a field written as the number 20 and one written
                // as "20" both satisfy "=20". "01" on the other hand needs text with its leading
                // zero.
                EXPECT_EQ(estado->toString(), valor) << qPrintable(contexto);
            }
            continue;
        }
        P acao = P::Visivel;
        int posicao = -1;
        QString controle = nome;
        switch (tipo.unicode()) {
        case 'A': acao = P::AbaVisivel; break;
        case 'V': acao = P::Visivel; break;
        case 'E': acao = P::Habilitado; break;
        case 'P': acao = P::PaginaAtiva; break;
        case 'L': acao = P::Legenda; break;
        case 'M': acao = P::TamanhoMaximo; break;
        // The number after the hash counts from 0: "rgTipoServicoUnb#4" becomes control
        // "rgTipoServicoUnb" and position 4, its fifth button. The name has to be cut at the hash,
        // or the decision would be asked about a control that does not exist.
        case 'I':
            acao = P::ItemHabilitado;
            controle = nome.section(QLatin1Char('#'), 0, 0);
            posicao = nome.section(QLatin1Char('#'), 1).toInt();
            break;
        // An unknown letter is reported and its item left. The continue belongs to the loop over
        // the items, since a switch has none of its own; without it the item would be judged as a
        // visibility, the value acao starts with.
        default: ADD_FAILURE() << "unknown expectation " << qPrintable(item); continue;
        }
        const auto estado = d.Estado(controle, acao, posicao);
        // "Not touched" is stricter than "not shown": a step that hides the tab also makes a
        // negated item fail. This is how the table tells a sheet that is explicitly hidden (=0)
        // from one the decision leaves as it was.
        if (nao) {
            EXPECT_FALSE(estado.has_value()) << qPrintable(contexto);
            continue;
        }
        // Fatal because the state is dereferenced below. It returns from this helper only: the
        // remaining items of the case go unchecked, but the caller carries on with its next case.
        ASSERT_TRUE(estado.has_value()) << qPrintable(contexto) << ": not touched";
        // An active page has no value to compare. That the step exists, just asserted, is the
        // whole expectation.
        if (acao == P::PaginaAtiva)
            continue;
        // The value is read by the kind of action: a caption as text, a maximum length as a
        // number, everything else as a yes or no. For the last kind just "1" means yes, so an item
        // written without "=1" would expect the control to be off.
        if (acao == P::Legenda)
            EXPECT_EQ(estado->toString(), valor) << qPrintable(contexto);
        else if (acao == P::TamanhoMaximo)
            EXPECT_EQ(estado->toInt(), valor.toInt()) << qPrintable(contexto);
        else
            EXPECT_EQ(estado->toBool(), valor == u"1") << qPrintable(contexto);
    }
}

// One input and what must follow from it. The expectation names only the steps that matter for
// that form of payment; anything it does not mention is not checked, so a step that must be absent
// has to be written as a negated item.
struct TCasoDecisao {
    int banco;
    // Decides between the two tables of bank 237: with "CNAB 240" code 01 opens
    // TabCreditoCCBradesco, with an empty layout it opens TabSheet_cc.
    const char* leiaute;
    const char* codigo;
    // Changes code 11 of banks 1 and 356: with 1 the tax sheet and the FGTS panel are shown beside
    // the boleto sheet and FINALIDADE_DOC is not written; with 0 the tax sheet is hidden and the
    // field gets 98.
    int fgts;
    // A new row receives preset fields that a saved one does not. Bank 237 with code 01 writes
    // TIPO_DOCUMENTO=05 when this is true and leaves the field alone when it is false, though both
    // open the same sheet.
    bool inserindo;
    // Holds accented captions, so it must be read as UTF-8; Latin-1 would break the comparison of
    // texts such as "Exercício (MMAAAA)".
    const char* esperado;
};

// One row per form of payment of each bank's table (and the rules after the selection).
const TCasoDecisao kCasos[] = {
    // Banco do Brasil.
    {1, "", "01", 0, true, "P:TabCreditoCCBB; A:TabCreditoCCBB=1; A:TabDupBancariaBB=0; A:TabTributoBB=0; V:pnlFavorecidoBB=1;"
                           "V:pnlDadosFavorecidoBB=1; E:dbeCodBancoForn=1; E:dbAgFornBB=1; I:rgTipoServicoBB#0=1; E:rgTipoServicoDupBB=1;"
                           "V:pnlTipoServPagBB=1; V:ckPagFGTSBB=0; -F:FINALIDADE_DOC"},
    {1, "", "02", 0, true, "P:TabCreditoCCBB; E:dbeCodBancoForn=1; E:dbAgFornBB=0; E:dbDigAgFornBB=0; E:dbCcFornBB=0; E:dbDigCcFornBB=0"},
    {1, "", "04", 0, true, "P:TabCreditoCCBB; V:pnlTipoServPagBB=0"},
    {1, "", "05", 0, true, "P:TabCreditoCCBB; I:rgTipoServicoBB#0=0"},
    {1, "", "10", 0, true, "P:TabCreditoCCBB; E:dbeCodBancoForn=0; E:dbCcFornBB=0"},
    {1, "", "11", 0, true, "P:TabDupBancariaBB; A:TabDupBancariaBB=1; A:TabCreditoCCBB=0; A:TabTributoBB=0; V:pnlFGTSBB=0;"
                           "V:pnlDadosFavorecidoBB=0; V:pnlDataExercicioBB=0; V:pnlTipoServicoTributoBB=0; F:FINALIDADE_DOC=98;"
                           "C:MontaGridCampoBoleto; V:ckPagFGTSBB=1"},
    {1, "", "11", 1, true, "P:TabDupBancariaBB; A:TabTributoBB=1; V:pnlFGTSBB=1; -F:FINALIDADE_DOC; C:MontaGridCampoBoleto"},
    {1, "", "16", 0, true, "P:TabTributoBB; A:TabCreditoCCBB=0; V:pnlFavorecidoBB=0; V:pnlDadosFavorecidoBB=0; V:pnlFGTSBB=0;"
                           "V:pnlDataExercicioBB=1; V:pnlParcelaTributoBB=0; V:pnlReceitaTributoBB=0; V:pnlValorOutrasEntidadesBB=1;"
                           "V:pnlIeTributoBB=0; L:lblExercicioBB=Exercício (DDMMAAAA)"},
    {1, "", "18", 0, true, "P:TabTributoBB; V:pnlReceitaTributoBB=1; L:lblExercicioBB=Exercício (MMAAAA)"},
    {1, "", "21", 0, true, "V:pnlIeTributoBB=1; V:pnlValorOutrasEntidadesBB=0; L:lblExercicioBB=Exercício (MMAAAA) / N° Parcela"},
    {1, "", "23", 0, true, "V:pnlParcelaTributoBB=1; V:pnlDividaAtivaTributoBB=1; V:pnlTipoServicoTributoBB=0"},
    {1, "", "31", 0, true, "P:TabDupBancariaBB; A:TabTributoBB=0; E:rgTipoServicoDupBB=0; C:MontaGridCampoBoleto"},
    // Santander: the caption from the selector, the observation panel of the credit forms.
    {33, "", "01", 0, true, "P:TabSantander; P:TabCreditoCCSantander; A:TabIpvaSantander=0; L:TabCreditoCCSantander=Crédito em Conta Corrente;"
                            "V:pnlTipoContaSantander=0; V:pnlCamaraCompensacaoSantander=0; V:pnlObservacao=1;"
                            "E:dbeCodBancoFornSantander=0; E:psqBancoSantander1=0"},
    {33, "", "03", 0, true, "V:pnlTipoContaSantander=1; V:pnlCamaraCompensacaoSantander=1; V:pnlObservacao=1; E:dbeCodBancoFornSantander=1"},
    {33, "", "35", 0, true, "P:TabCreditoCCSantander; V:pnlObservacao=0"},
    {33, "", "11", 0, true, "P:TabContasTributosComCodigoBarrasSantander; C:AlternaLayoutContasTributos:B; F:FINALIDADE_DOC=98;"
                            "C:MontaGridCampoBoleto; V:pnlObservacao=0"},
    {33, "", "17", 0, true, "P:TabTributoSantander; V:pnlFavorecidoSantander=0; L:lblExercicioSantander=Exercício (\"MMAAAA\");"
                            "E:dbeReferenciaTributoSantander=0"},
    {33, "", "26", 0, true, "P:TabIpvaSantander; V:pnlDadosFavorecidoSantander=0"},
    {33, "", "41", 0, true, "-P:TabCreditoCCSantander; -A:TabCreditoCCSantander; -A:TabTributoSantander; V:pnlObservacao=0"},
    // Itaú.
    {341, "", "07", 0, true, "P:TabCreditoCCItau; A:tbPIX=0; I:rgTipoServicoItau#2=1; I:rgTipoServicoItau#0=0; I:rgTipoServicoDupItau#0=0"},
    {341, "", "13", 0, true, "P:TabDupBancariaItau; V:pnlPagadorItau=0; I:rgTipoServicoDupItau#1=1; I:rgTipoServicoDupItau#2=0"},
    {341, "", "30", 0, true, "P:TabDupBancariaItau; V:pnlPagadorItau=1; C:MontaGridCampoBoleto"},
    {341, "", "16", 0, true, "P:TabTributoItau; -A:TabCreditoCCItau; A:TabDupBancariaItau=0; V:pnlDadosFavorecidoItau=0;"
                             "V:pnlCodigoPagamento=1; V:pnlNumReferenciaItau=1; I:rgTipoServicoItau#3=1"},
    {341, "", "22", 0, true, "V:pnlHonorarioItau=1; V:pnlCodigoPagamento=0; V:pnlParcelaTributoItau=1; L:lblExercicioItau=Exercício (MMAAAA)"},
    {341, "", "45", 0, true, "A:tbPIX=1; -P:tbPIX; -A:TabCreditoCCItau; A:TabTributoItau=0; E:memoQRCode=0; E:memoChave=1; E:cxTipoChave=1;"
                             "F:FINALIDADE_DOC=20"},
    {341, "", "47", 0, true, "A:tbPIX=1; E:memoQRCode=1; E:memoChave=0; F:FINALIDADE_DOC=20"},
    {341, "", "10", 0, true, "E:dbAgFornItau=0; E:lblDigContaFornItau=0"},
    // Real.
    {356, "", "01", 0, true, "P:TabCreditoCCReal; V:pnlDataExercicio=0; V:pnlFGTSReal=0; E:dbeCodBancoFornReal=0; E:psqBancoReal1=0"},
    {356, "", "11", 0, true, "P:TabDupBancariaReal; A:TabIpvaReal=0; A:TabTributoReal=0; F:FINALIDADE_DOC=98; V:ckPagFGTSReal=1"},
    {356, "", "11", 1, true, "A:TabTributoReal=1; V:pnlFGTSReal=1; -F:FINALIDADE_DOC"},
    {356, "", "19", 0, true, "P:TabTributoReal; V:pnlDataExercicio=0; V:pnlTipoServicoTributoReal=1; -L:lblExercicio"},
    {356, "", "16", 0, true, "L:lblExercicio=Exercício (\"DDMMAAAA\"); E:dbeReferenciaTributo=1"},
    {356, "", "27", 0, true, "P:TabIpvaReal; V:pnlParcelaIpvaReal=0"},
    // Unibanco.
    {409, "", "01", 0, true, "P:TabCreditoCCUnb; I:rgCamaraCompensacaoUnb#2=1; I:rgTipoServicoUnb#0=1; I:rgTipoServicoUnb#4=0"},
    {409, "", "04", 0, true, "I:rgTipoServicoUnb#0=0; I:rgTipoServicoUnb#4=1; I:rgTipoServicoUnb#5=1; I:rgCamaraCompensacaoUnb#2=0"},
    {409, "", "", 0, true, "-P:TabCreditoCCUnb; I:rgTipoServicoUnb#3=0; I:rgTipoServicoUnb#4=1"},
    {409, "", "05", 0, true, "P:TabTributoUnb; V:pnlReceitaTributoUnb=1; V:pnlTipoDocumentoTribUnb=0; E:dbeReferenciaTributoUnb=0;"
                             "L:lblExercicioUnb=Exercício (AAAAMMDD)"},
    {409, "", "07", 0, true, "V:psqCodPagGPSUnb=1; V:pnlTipoDocumentoTribUnb=1; L:lblExercicioUnb=Exercício (AAAAMM)"},
    // Bradesco Pag-For (an empty layout is Pag-For).
    {237, "", "01", 0, true, "P:TabSheet_cc; A:TabDDA=0; L:TabSheet_cc=Crédito em Conta Corrente; F:TIPO_DOCUMENTO=05; -V:PageControl2"},
    {237, "", "01", 0, false, "P:TabSheet_cc; -F:TIPO_DOCUMENTO"},
    {237, "", "07", 0, true, "P:TabSheet_doc; L:TabSheet_doc=TED CIP; F:CAMPO_LIVRE=C; V:PageControl2=1"},
    {237, "", "30", 0, true, "P:TabDDA; L:TabDDA=Rastreamento de Titulos (DDA); V:Panel14=0"},
    {237, "", "31", 0, true, "-P:TabSheet_terceiro; A:TabSheet_terceiro=1; A:TabSheet_cc=0; -A:TabDDA"},
    // Bradesco CNAB 240.
    {237, "CNAB 240", "01", 0, true, "P:TabCreditoCCBradesco; A:TabPix=0; -A:TabSheet_cc; I:rgTipoServicoBradesco#0=1; I:rgTipoServicoBradesco#3=0"},
    {237, "CNAB 240", "11", 0, true, "P:TabContasTributosComCodigoBarras; C:AlternaLayoutContasTributos:B; -C:MontaGridCampoBoleto"},
    {237, "CNAB 240", "19", 0, true, "P:TabDupBancariaBradesco; I:rgTipoServicoDupBradesco#2=1; I:rgTipoServicoDupBradesco#0=0"},
    {237, "CNAB 240", "17", 0, true, "P:TabTributoBradesco; V:pnlDadosFavorecidoBradesco=0; V:pnlCodigoPagamentoBradesco=0;"
                                     "L:lblExercicioBradesco=Exercício (MMAAAA)"},
    {237, "CNAB 240", "25", 0, true, "P:TabIpvaBradeco"},
    {237, "CNAB 240", "45", 0, true, "A:TabPix=1; A:TabCreditoCCBradesco=0; E:DBM_chave_pix=1; E:DBM_pix_qrcode=0; F:FINALIDADE_DOC=01"},
    {237, "CNAB 240", "47", 0, true, "A:TabPix=1; E:cxDBRG_tipo_chave_pix=0; E:DBM_pix_qrcode=1"},
    // Citibank: the branch panel of the administrative cheque, the branch lookup on the credit sheet.
    {745, "", "073", 0, true, "P:TabCreditoCCCtb; V:pnlFilialCCCtb=1; C:dbeFilialCitiBankExit"},
    {745, "", "081", 0, true, "P:TabDupBancariaCtb; A:TabCreditoCCCtb=0; V:pnlFilialCCCtb=0; -C:dbeFilialCitiBankExit"},
    // HSBC and a bank without a tab: the head and the tail only.
    {399, "", "01", 0, true, "A:TabPix=0; V:pnlObservacao=0; -A:TabCreditoCCBB"},
    {999, "", "01", 0, true, "A:TabPix=0; V:pnlObservacao=0"},
    // Banrisul.
    {41, "", "10", 0, false, "P:tabBanrisulContaCorrente; V:pgcBanrisulTipoDocumentos=1; E:rgpBanrisulCamaraCompensacao=1; -F:CODIGO_COMPENSACAO;"
                             "C:ckb_Banrisul_tipo_chave_pixClick; E:pnlBanrisulPix=0"},
    {41, "", "45", 0, false, "P:tabBanrisulContaCorrente; E:rgpBanrisulCamaraCompensacao=0; E:pnlBanrisulPix=1; F:CODIGO_COMPENSACAO=009;"
                             "L:tabBanrisulContaCorrente=Transferência PIX"},
    {41, "", "41", 0, false, "F:CODIGO_COMPENSACAO=018; E:rgpBanrisulCamaraCompensacao=0"},
    {41, "", "20", 0, false, "P:tabBanrisulTT; A:tabBanrisulContaCorrente=0; C:MontaGridCampoBoleto"},
    {41, "", "16", 0, false, "P:tabBanrisulTributo; V:lblBanrisulTributoNumeroReferencia=1; V:edtBanrisulTributoCodPagamento=1;"
                             "V:PnlBanrisulFavorecido=0; L:LblExercicioBanrisul=Exercício (DDMMAAAA); M:edtExercicioBanrisul=8"},
    {41, "", "17", 0, false, "V:lblBanrisulTributoNumeroReferencia=0; V:ettBanrisulTributoCodPagamento=0; M:edtExercicioBanrisul=6"},
    {41, "", "11", 0, false, "P:tabBanrisulContasTributosComCodigoBarras; C:AlternaLayoutContasTributos:B"},
    // Sofisa.
    {637, "", "20", 0, false, "P:tabSofisaTributo; -P:tabSofisaTT"},
    {637, "", "44", 0, false, "P:tabSofisaContaCorrente; E:rgpSofisaCamaraCompensacao=0; F:CODIGO_COMPENSACAO=018"},
    {637, "", "50", 0, false, "P:tabSofisaContaCorrente; F:CODIGO_COMPENSACAO=~"},
    {637, "", "47", 0, false, "P:tabSofisaPIX; E:edt_sofisa_pix_qrcode=1; E:edt_Sofisa_chave_pix=0; F:FINALIDADE_DOC=01"},
    // Sicoob: a code in no list leaves the page control hidden.
    {756, "", "10", 0, false, "V:PgCSicoob=0; A:TbSCreditoCCSicoob=0; A:TbSDupBancariaSicoob=0; -P:TbSCreditoCCSicoob"},
    {756, "", "43", 0, false, "P:TbSCreditoCCSicoob; F:CODIGO_COMPENSACAO=018"},
    // Sicoob's tax codes: the reference and the payment code (label and field) only for 16.
    {756, "", "16", 0, false, "P:TbSTributoSicoob; V:LblReferenciaSicoob=1; V:EdtReferenciaSicoob=1; V:LblCodigoPagamentoSicoob=1;"
                              "V:Edt_CodigoPagamentoSicoob=1"},
    {756, "", "17", 0, false, "V:LblReferenciaSicoob=0; V:EdtReferenciaSicoob=0; V:LblCodigoPagamentoSicoob=0; V:Edt_CodigoPagamentoSicoob=0;"
                              "V:SpBCodigoPagamentoSicoob=0"},
    // The DARF Simples's gross revenue panel for 18 alone (without it the file refuses the tax).
    {756, "", "18", 0, false, "V:LblReferenciaSicoob=0; V:EdtReferenciaSicoob=0; V:LblCodigoPagamentoSicoob=0; M:DBEditExercicioSicoob=8;"
                              "V:pnlReceitaTributoSicoob=1"},
    {756, "", "17", 0, false, "V:pnlReceitaTributoSicoob=0"},
    {748, "", "18", 0, false, "P:TbSTributoSicredi; V:pnlReceitaTributoSicredi=1"},
    {41, "", "18", 0, false, "P:tabBanrisulTributo; V:pnlReceitaTributoBanrisul=1"},
    {637, "", "18", 0, false, "P:tabSofisaTributo; V:pnlReceitaTributoSofisa=1"},
    {637, "", "16", 0, false, "V:pnlReceitaTributoSofisa=0"},
    // Sicredi: the chamber of a changed row; a new row gets it from the clearing.
    {748, "", "03", 0, false, "P:TbSCreditoCCSicredi; E:RGCompensacaoSicredi=0; F:CODIGO_COMPENSACAO=700"},
    {748, "", "43", 0, false, "E:RGCompensacaoSicredi=1; F:CODIGO_COMPENSACAO=~"},
    // Safra: letter codes.
    {422, "", "TED", 0, false, "P:tabSafraContaCorrente; F:CODIGO_COMPENSACAO=02; E:rgpSafraCamaraCompensacao=0; V:pnlSafraCamaraCompensacao=1;"
                               "L:tabSafraContaCorrente=DOC / TED / Crédito em Conta; F:TIPO_DOCUMENTO=OUT; F:INDICATIVO_FORMA_PAGAMENTO=01"},
    {422, "", "CHQ", 0, false, "V:pnlSafraCamaraCompensacao=0; -F:CODIGO_COMPENSACAO; L:tabSafraContaCorrente=Cheque Administrativo"},
    {422, "", "COB", 0, false, "P:tabSafraTitulo; L:tabSafraTitulo=Liquidação de cobrança; C:MontaGridCampoBoleto"},
    {422, "", "DO", 0, false, "-P:tabSafraContaCorrente; -P:tabSafraTitulo; V:pgcSafraTipoDocumentos=0"},
};

// Runs the whole table through one call of the decision per row and hands the result to
// confereDecisao. The input is built anew for each row, so no field or last form of payment
// carries over from the row before.
TEST(DecisaoModalidade, CadaBancoEFormaDeLancamento)
{
    for (const TCasoDecisao& c : kCasos) {
        TEntradaModalidade e = entrada(c.banco, c.codigo, c.inserindo, c.leiaute);
        e.Linha.Carrega(QStringLiteral("PAGAMENTO_FGTS"), c.fgts);
        // The caption of Santander's credit sheet is taken from the input, not from a table, so
        // the selector's text has to be supplied. It is set for every bank, which does the others
        // no harm because their rows state their own captions.
        e.TextoSantander = QStringLiteral("Crédito em Conta Corrente");
        // Names the failing row in the messages, for example "237 CNAB 240 [45] inserindo". The
        // FGTS value is not part of it, so the two rows for code 11 of bank 1 share one label and
        // are told apart by the item that failed.
        const QString caso = QStringLiteral("%1 %2 [%3]%4").arg(c.banco).arg(QString::fromUtf8(c.leiaute), QString::fromUtf8(c.codigo),
                                                               c.inserindo ? QStringLiteral(" inserindo") : QString());
        confereDecisao(DecideFormaLancamento(e), QString::fromUtf8(c.esperado), caso);
    }
}

// The sheet each code of a tab's own list opens (none: the code selects no sheet), written from
// the banks' tables apart from the decision.
QString folhaEsperada(TAbaModalidade aba, const QString& c)
{
    // Compares whole entries after splitting at comma plus space, so "1" is not found in "01, 02".
    // The separator must be written exactly so: "01,02" would count as a single entry.
    // CodigoNaLista is not used, which keeps the expected sheets independent of the function
    // another test here checks.
    const auto em = [&](const char* lista) { return QString::fromLatin1(lista).split(QStringLiteral(", ")).contains(c); };
    // The same code can open different sheets at different banks: 05 is a credit for Banco do
    // Brasil but a tax for Unibanco. That is why the tab is chosen first and the code looked up
    // within it. An empty result means that none of the sheets the test knows may become current.
    switch (aba) {
    case TAbaModalidade::Brasil:
        if (em("01, 02, 03, 04, 05, 10")) return QStringLiteral("TabCreditoCCBB");
        if (em("11, 30, 31")) return QStringLiteral("TabDupBancariaBB");
        if (em("16, 17, 18, 21, 22, 23, 24")) return QStringLiteral("TabTributoBB");
        return {};
    case TAbaModalidade::Real:
        if (em("01, 02, 03, 10, 20, 41, 43")) return QStringLiteral("TabCreditoCCReal");
        if (em("11, 30, 31")) return QStringLiteral("TabDupBancariaReal");
        if (em("16, 17, 18, 19, 22, 23, 24")) return QStringLiteral("TabTributoReal");
        if (em("25, 26, 27")) return QStringLiteral("TabIpvaReal");
        return {};
    case TAbaModalidade::Unibanco:
        if (em("01, 02, 03, 04")) return QStringLiteral("TabCreditoCCUnb");
        if (em("05, 06, 07")) return QStringLiteral("TabTributoUnb");
        if (em("30, 31")) return QStringLiteral("TabDupBancariaUnb");
        return {};
    case TAbaModalidade::Citibank:
        // Citibank's codes have three digits, so they must not be shortened or padded to two like
        // those of the other banks.
        if (em("071, 072, 073, 083")) return QStringLiteral("TabCreditoCCCtb");
        if (em("081")) return QStringLiteral("TabDupBancariaCtb");
        return {};
    case TAbaModalidade::Itau:
        if (em("01, 02, 03, 05, 06, 07, 10, 41, 43, 60")) return QStringLiteral("TabCreditoCCItau");
        if (em("13, 19, 28, 30, 31")) return QStringLiteral("TabDupBancariaItau");
        if (em("16, 17, 18, 22")) return QStringLiteral("TabTributoItau");
        if (em("25, 27")) return QStringLiteral("TabIpvaItau");
        return {};  // 45 and 47 show the PIX sheet without making it current
    case TAbaModalidade::Santander:
        if (em("01, 03, 05, 10, 20, 35")) return QStringLiteral("TabCreditoCCSantander");
        if (em("11")) return QStringLiteral("TabContasTributosComCodigoBarrasSantander");
        if (em("16, 17, 18, 22, 23, 24")) return QStringLiteral("TabTributoSantander");
        if (em("25, 26, 27")) return QStringLiteral("TabIpvaSantander");
        if (em("30, 31")) return QStringLiteral("TabDupBancariaSantander");
        return {};
    case TAbaModalidade::BradescoCnab240:
        if (em("01, 02, 03, 04, 05, 10, 41, 43")) return QStringLiteral("TabCreditoCCBradesco");
        if (em("11")) return QStringLiteral("TabContasTributosComCodigoBarras");
        if (em("19, 30, 31")) return QStringLiteral("TabDupBancariaBradesco");
        if (em("16, 17, 18, 22")) return QStringLiteral("TabTributoBradesco");
        if (em("25, 27")) return QStringLiteral("TabIpvaBradeco");
        return {};
    case TAbaModalidade::Bradesco:
        if (em("01, 05")) return QStringLiteral("TabSheet_cc");
        if (em("02")) return QStringLiteral("TabSheet_ChequeOp");
        if (em("03, 07, 08")) return QStringLiteral("TabSheet_doc");
        if (em("30")) return QStringLiteral("TabDDA");
        return {};  // 31 shows the boleto sheet without making it current
    // The remaining tabs have no fixed table here. The test that calls this passes just the eight
    // tabs handled above; a ninth needs its own case, or each of its codes would be expected to
    // open nothing.
    default: return {};
    }
}

// Walks each code that FormasLancamento gives for the eight tabs and compares the sheet made
// current with folhaEsperada. All known sheets are asked each time, not just the expected one, so
// a code that opens a second sheet, or one of another bank, fails as well.
TEST(DecisaoModalidade, CadaCodigoDasListasFixasAbreASuaFolha)
{
    // A sheet must be listed here to be checked at all, so a name newly returned by folhaEsperada
    // has to be added too. TabSheet_terceiro and tbPIX are never returned by it: they are listed
    // to prove that no code makes them current.
    const QStringList todasFolhas = {
        QStringLiteral("TabCreditoCCBB"), QStringLiteral("TabDupBancariaBB"), QStringLiteral("TabTributoBB"), QStringLiteral("TabCreditoCCReal"),
        QStringLiteral("TabDupBancariaReal"), QStringLiteral("TabTributoReal"), QStringLiteral("TabIpvaReal"), QStringLiteral("TabCreditoCCUnb"),
        QStringLiteral("TabTributoUnb"), QStringLiteral("TabDupBancariaUnb"), QStringLiteral("TabCreditoCCCtb"), QStringLiteral("TabDupBancariaCtb"),
        QStringLiteral("TabCreditoCCItau"), QStringLiteral("TabDupBancariaItau"), QStringLiteral("TabTributoItau"), QStringLiteral("TabIpvaItau"),
        QStringLiteral("TabCreditoCCSantander"), QStringLiteral("TabContasTributosComCodigoBarrasSantander"),
        QStringLiteral("TabTributoSantander"), QStringLiteral("TabIpvaSantander"), QStringLiteral("TabDupBancariaSantander"),
        QStringLiteral("TabCreditoCCBradesco"), QStringLiteral("TabContasTributosComCodigoBarras"), QStringLiteral("TabDupBancariaBradesco"),
        QStringLiteral("TabTributoBradesco"), QStringLiteral("TabIpvaBradeco"), QStringLiteral("TabSheet_cc"), QStringLiteral("TabSheet_doc"),
        QStringLiteral("TabSheet_ChequeOp"), QStringLiteral("TabDDA"), QStringLiteral("TabSheet_terceiro"), QStringLiteral("tbPIX")};
    int verificados = 0;
    for (TAbaModalidade aba : {TAbaModalidade::Brasil, TAbaModalidade::Real, TAbaModalidade::Unibanco, TAbaModalidade::Citibank,
                               TAbaModalidade::Itau, TAbaModalidade::Santander, TAbaModalidade::BradescoCnab240, TAbaModalidade::Bradesco}) {
        // Both Bradesco tabs belong to one bank, and the layout is what leads the decision to the
        // right table. With the layout missing, the CNAB 240 codes would be judged by the Pag-For
        // sheets.
        const QString leiaute = aba == TAbaModalidade::BradescoCnab240 ? QStringLiteral("CNAB 240") : QString();
        for (const TFormaLancamento& f : FormasLancamento(aba)) {
            TEntradaModalidade e = entrada(BancoDaAba(aba), "", true);
            e.LeiautePagfor = leiaute;
            // Replaces the empty code that entrada loaded with the one from the list.
            e.Linha.Carrega(QStringLiteral("MODALIDADE_PAGAMENTO"), f.Codigo);
            const TDecisaoModalidade d = DecideFormaLancamento(e);
            const QString esperada = folhaEsperada(aba, f.Codigo);
            for (const QString& folha : todasFolhas) {
                const bool ativa = d.Estado(folha, P::PaginaAtiva).has_value();
                // Comparing the two yes-or-no values covers both directions at once: the expected
                // sheet must be current and every other one must not. For a code without a sheet
                // esperada is empty, matches no name, and all of them must stay inactive.
                EXPECT_EQ(ativa, folha == esperada) << qPrintable(LegendaAba(aba)) << " " << qPrintable(f.Codigo) << " " << qPrintable(folha);
                if (folha == esperada) {
                    // A current sheet on a hidden tab would be of no use, so the tab must have
                    // been shown by the same decision. value_or makes a tab that was not touched
                    // count as not shown.
                    EXPECT_EQ(d.Estado(folha, P::AbaVisivel).value_or(false).toBool(), true) << qPrintable(f.Codigo);
                }
            }
            ++verificados;
        }
    }
    // Without this the test would pass with nothing checked if the lists came back empty. It
    // counts codes, not sheets, and asks for at least 101 of them.
    EXPECT_GT(verificados, 100);
}

// The four banks of the common frame and Safra: every code of the lists, and codes of no list.
TEST(DecisaoModalidade, ListasDosBancosDoQuadroComum)
{
    // For each bank, the codes of each group and the sheet that group opens. The lists are written
    // out here instead of being taken from the program, so a change of a bank's codes has to be
    // made in both places.
    struct {
        int banco;
        const char* conta;
        const char* titulo;
        const char* tributo;
        // Empty where the bank has no sheet of its own for PIX, together with pixFolha. Banrisul
        // (41) does accept 45, but as a code of the account list: it opens
        // tabBanrisulContaCorrente, while for Sofisa (637) 45 opens tabSofisaPIX.
        const char* pix;
        const char* contaFolha;
        const char* tituloFolha;
        const char* tributoFolha;
        const char* contasFolha;
        const char* pixFolha;
    } const bancos[] = {
        {41, "01, 03, 05, 10, 41, 43, 45", "20, 30, 31", "16, 17, 18", "", "tabBanrisulContaCorrente", "tabBanrisulTT", "tabBanrisulTributo",
         "tabBanrisulContasTributosComCodigoBarras", ""},
        {637, "01, 03, 04, 05, 41, 43, 44, 50, 70", "30, 31", "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "45, 47",
         "tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaTributo", "tabSofisaContasTributosComCodigoBarras", "tabSofisaPIX"},
        {756, "01, 03, 05, 41, 43", "30, 31", "16, 17, 18", "", "TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSTributoSicoob",
         "TbSContasTributosComCodigoBarrasSicoob", ""},
        {748, "01, 03, 05, 10, 41, 43", "30, 31", "16, 17, 18", "", "TbSCreditoCCSicredi", "TbSDupBancariaSicredi", "TbSTributoSicredi",
         "TbSContasTributosComCodigoBarrasSicredi", ""},
    };
    for (const auto& b : bancos) {
        // Tries every two-digit code and not just the listed ones, so that a code of no list is
        // shown to open none of the bank's sheets.
        for (int n = 0; n <= 99; ++n) {
            // Pads to two digits with a zero: 7 becomes "07", the form in which the lists hold
            // their codes.
            const QString c = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            const auto em = [&](const char* l) { return QString::fromLatin1(l).split(QStringLiteral(", ")).contains(c); };
            // Remains empty for a code of no list. An empty list matches nothing either, since
            // splitting it gives one empty entry and c has two characters.
            QString esperada;
            // The order of these branches does not affect the result, because no code stands in
            // two groups of the same bank. A code added to a second group would silently take the
            // first one here. Code 11 has no list since it is the single code of its sheet at all
            // four banks.
            if (em(b.conta)) esperada = QLatin1String(b.contaFolha);
            else if (em(b.titulo)) esperada = QLatin1String(b.tituloFolha);
            else if (c == u"11") esperada = QLatin1String(b.contasFolha);
            else if (em(b.tributo)) esperada = QLatin1String(b.tributoFolha);
            else if (em(b.pix)) esperada = QLatin1String(b.pixFolha);
            // A saved row, so that only the choice of the sheet is at work; the clearing of a new
            // row has its own test.
            TEntradaModalidade e = entrada(b.banco, "", false);
            e.Linha.Carrega(QStringLiteral("MODALIDADE_PAGAMENTO"), c);
            const TDecisaoModalidade d = DecideFormaLancamento(e);
            // Asks for each sheet of the bank and passes over the empty name of a PIX sheet it
            // does not have. For bank 41 and "20" the expected sheet is tabBanrisulTT, so the
            // other three must have no active-page step.
            for (const char* f : {b.contaFolha, b.tituloFolha, b.tributoFolha, b.contasFolha, b.pixFolha})
                if (*f) {
                    EXPECT_EQ(d.Estado(QLatin1String(f), P::PaginaAtiva).has_value(), esperada == QLatin1String(f))
                        << b.banco << " " << qPrintable(c) << " " << f;
                }
        }
    }
    // Safra's codes are letters and so lie outside the numeric loop above. Its account sheet
    // serves four of them and its title sheet the two below.
    for (const char* c : {"CC", "DOC", "TED", "CHQ"})
        EXPECT_TRUE(DecideFormaLancamento(entrada(422, c, false)).Estado(QStringLiteral("tabSafraContaCorrente"), P::PaginaAtiva)) << c;
    for (const char* c : {"CAB", "COB"})
        EXPECT_TRUE(DecideFormaLancamento(entrada(422, c, false)).Estado(QStringLiteral("tabSafraTitulo"), P::PaginaAtiva)) << c;
}

// Membership must go by whole entries. A plain substring search would accept several of the codes
// refused here and so set up a sheet while the clerk has a code half typed.
TEST(DecisaoModalidade, UmCodigoPertenceAUmaListaSoPorInteiro)
{
    EXPECT_TRUE(CodigoNaLista(QStringLiteral("DOC"), QStringLiteral("CC, DOC, TED, CHQ")));
    EXPECT_FALSE(CodigoNaLista(QStringLiteral("DO"), QStringLiteral("CC, DOC, TED, CHQ")));
    EXPECT_FALSE(CodigoNaLista(QStringLiteral("C"), QStringLiteral("CC, DOC, TED, CHQ")));
    EXPECT_FALSE(CodigoNaLista(QStringLiteral("1"), QStringLiteral("01, 03, 05")));
    EXPECT_FALSE(CodigoNaLista(QStringLiteral("0"), QStringLiteral("01, 03, 05")));
    // "1, 0" does occur inside "01, 03", across the separator. It shows that the list has to be
    // split before comparing.
    EXPECT_FALSE(CodigoNaLista(QStringLiteral("1, 0"), QStringLiteral("01, 03, 05, 10")));
    // No code chosen yet belongs to no list; searching for an empty text inside a text would find
    // it.
    EXPECT_FALSE(CodigoNaLista(QString(), QStringLiteral("01, 03")));
    // A list of a single code has no separator and must work all the same.
    EXPECT_TRUE(CodigoNaLista(QStringLiteral("45"), QStringLiteral("45")));
    // A part of a code reaches neither the set-up nor the clearing.
    TEntradaModalidade e = entrada(41, "4", true);
    e.Linha.Carrega(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("700"));
    const TDecisaoModalidade d = DecideFormaLancamento(e);
    // "4" begins 41, 43 and 45 of Banrisul's account list, but is none of them. The row is a new
    // one, so a match would have let both the set-up and the clearing run.
    EXPECT_FALSE(d.Estado(QStringLiteral("tabBanrisulContaCorrente"), P::PaginaAtiva));
    EXPECT_FALSE(d.Estado(QStringLiteral("FINALIDADE_DOC"), P::Campo));
    // A code that is not recognised must not be remembered as the last form of payment.
    EXPECT_EQ(d.UltimaModalidade, QString());
}

// The clearing of a new row of the five banks, by group; a saved row is never cleared.
TEST(DecisaoModalidade, LimpezaDaLinhaNovaPorGrupo)
{
    // Each case goes from one form of payment to another. What is cleared can depend on both: for
    // bank 756, going from 30 to 41 empties ID_TIPO_CODBAR, while going from 41 to 01 leaves it.
    struct {
        int banco;
        const char* codigo;
        // The form of payment handled before this one, given to the decision as its
        // UltimaModalidade; empty when there was none.
        const char* anterior;
        bool inserindo;
        const char* esperado;
        // What the decision must hand back as the last form of payment. It is not simply the new
        // code: Sofisa's 45 after 01 keeps "01", and a saved row going from 30 to 41 keeps "30".
        const char* ultima;
    } const casos[] = {
        {756, "41", "30", true, "F:ID_TIPO_CODBAR=~; L:LblBancoFornSicoob=; L:LblTipoCodigoBarraSicoob=; F:CODIGO_COMPENSACAO=018;"
                                "E:cxDBRadioGroup28=0; F:FINALIDADE_DOC=20; F:FINALIDADE_TED=5; F:COMP_TIPO_SERVICO=01;"
                                "F:INDICATIVO_FORMA_PAGAMENTO=01; F:TIPO_CONTRIBUINTE=~; F:CODIGO_BARRA_BOLETO=~; C:Q_Grid.Close", "41"},
        {756, "01", "41", true, "-F:ID_TIPO_CODBAR; F:CODIGO_COMPENSACAO=~; E:cxDBRadioGroup28=1", "01"},
        {637, "01", "50", true, "F:ID_TIPO_CODBAR=~", "01"},
        {637, "45", "01", true, "F:CHAVE_PIX=~; F:CODIGO_BANCO_FORNECEDOR=~; F:PIX_QRCODE=~", "01"},
        {748, "17", "", true, "F:NUMERO_REFERENCIA_TRIBUTO=~; F:CODIGO_PARAMETRO_PAG_INSS=~; F:FINALIDADE_DOC=20; F:CODIGO_COMPENSACAO=~", "17"},
        {748, "11", "", true, "-F:NUMERO_REFERENCIA_TRIBUTO; -F:CODIGO_PARAMETRO_PAG_INSS; F:FINALIDADE_DOC=20", "11"},
        {748, "30", "", true, "F:FINALIDADE_DOC=20; F:FINALIDADE_TED=~", "30"},
        {756, "30", "", true, "F:FINALIDADE_DOC=3; F:COMP_TIPO_SERVICO=~", "30"},
        {422, "CHQ", "", true, "F:INDICATIVO_FORMA_PAGAMENTO=01; F:TIPO_DOCUMENTO=OUT; F:FINALIDADE_DOC=~; -F:COMP_TIPO_SERVICO", "CHQ"},
        {422, "CAB", "", true, "F:FINALIDADE_DOC=~; F:COMP_TIPO_SERVICO=~; F:ID_TIPO_CODBAR=~; L:LblBancoFornSafra=", "CAB"},
        {756, "", "", true, "F:TIPO_CONTRIBUINTE=2; F:CODIGO_BANCO_FORNECEDOR=~; -F:FINALIDADE_DOC", ""},
        // A saved row: no clearing at all, whatever the form of payment.
        {756, "41", "30", false, "-F:ID_TIPO_CODBAR; -F:TIPO_PESSOA_FAVORECIDO; -F:FINALIDADE_DOC; -C:Q_Grid.Close", "30"},
        {748, "17", "", false, "-F:NUMERO_REFERENCIA_TRIBUTO; -F:FINALIDADE_DOC; -F:TIPO_CONTRIBUINTE", ""},
    };
    for (const auto& c : casos) {
        TEntradaModalidade e = entrada(c.banco, c.codigo, c.inserindo);
        e.UltimaModalidade = QString::fromLatin1(c.anterior);
        // From here on the row is filled with values that differ from the expected results, so a
        // field that should be emptied or preset starts with something else in it. FINALIDADE_DOC
        // starts as "07", for instance, and must end as 20, as 3 or as null depending on the case.
        e.Linha.Carrega(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 0);
        e.Linha.Carrega(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("07"));
        e.Linha.Carrega(QStringLiteral("COMP_TIPO_SERVICO"), QStringLiteral("02"));
        e.Linha.Carrega(QStringLiteral("FINALIDADE_TED"), QStringLiteral("1"));
        // Filled so that the two directions can be seen: emptied for 756 when 41 follows 30, left
        // unwritten when 01 follows 41.
        e.Linha.Carrega(QStringLiteral("ID_TIPO_CODBAR"), 3);
        e.Linha.Carrega(QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("23793381286000000000000000000000000000000000"));
        // This field and the next separate a tax from a bill with a bar code: Sicredi's 17 empties
        // both, its 11 writes neither, though each of the two codes sets FINALIDADE_DOC to 20.
        e.Linha.Carrega(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"), QStringLiteral("123"));
        e.Linha.Carrega(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), 2100);
        e.Linha.Carrega(QStringLiteral("CHAVE_PIX"), QStringLiteral("pagar@fornecedor.com.br"));
        e.Linha.Carrega(QStringLiteral("PIX_QRCODE"), QStringLiteral("000201"));
        // Three outcomes are expected from this same start at bank 756 and 748: 41 replaces it
        // with 018, while 01 and 17 empty it and the saved rows are not cleared.
        e.Linha.Carrega(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("700"));
        e.Linha.Carrega(QStringLiteral("TIPO_CONTRIBUINTE"), 1);
        const TDecisaoModalidade d = DecideFormaLancamento(e);
        const QString caso = QStringLiteral("%1 %2 <- %3").arg(c.banco).arg(QLatin1String(c.codigo), QLatin1String(c.anterior));
        confereDecisao(d, QString::fromUtf8(c.esperado), caso);
        // The last form of payment is a member of the decision and not one of its steps, so
        // confereDecisao cannot see it. It is also compared when that helper has stopped early.
        EXPECT_EQ(d.UltimaModalidade, QLatin1String(c.ultima)) << qPrintable(caso);
    }
}

// Code 45 at Banrisul can be paid to a key or to bank details, and the row's TIPO_CHAVE decides
// which: "05" keeps the bank and the account, "02" empties them. The chamber 009 and the
// supplier's key are expected in both cases.
TEST(DecisaoModalidade, BanrisulPixPelaChaveOuPelosDadosBancarios)
{
    for (const char* tipo : {"02", "05"}) {
        TEntradaModalidade e = entrada(41, "45", true);
        e.Linha.Carrega(QStringLiteral("TIPO_CHAVE"), QString::fromLatin1(tipo));
        e.Linha.Carrega(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 41);
        e.Linha.Carrega(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("123456"));
        e.ChavePixFornecedor = QStringLiteral("financeiro@fornecedor.com.br");
        // The supplier's own key type is "02" in both passes, so the difference in the results
        // must come from the type held by the row.
        e.TipoChaveFornecedor = QStringLiteral("02");
        const TDecisaoModalidade d = DecideFormaLancamento(e);
        EXPECT_EQ(d.Linha.Texto(QStringLiteral("CODIGO_COMPENSACAO")), u"009");
        EXPECT_EQ(d.Linha.Texto(QStringLiteral("CHAVE_PIX")), u"financeiro@fornecedor.com.br");
        // Paid to bank data the account stays; paid to a key it goes.
        const bool dados = QLatin1String(tipo) == u"05";
        // Read from d.Linha, the row as it stands after the decision, so a value that was left
        // alone can be checked as well as one that was written.
        EXPECT_EQ(d.Linha.Texto(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")), dados ? u"123456" : u"") << tipo;
        // The bank is a number, so it is checked for null; read as a number, an emptied bank could
        // not be told from 0.
        EXPECT_EQ(d.Linha.Nulo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), !dados) << tipo;
        EXPECT_TRUE(d.Chamadas().contains(QStringLiteral("ckb_Banrisul_tipo_chave_pixClick")));
    }
}

// Follows the people of a payment through one scenario after another. Each builds its input anew
// or, for the person type, changes the one before it, so their order matters within that part. The
// title supplies supplier and designated payee, the company the payer, and the bank and code
// decide which of them reach the row.
TEST(DecisaoModalidade, FavorecidoSacadorEPagador)
{
    // CODIGO_FAVORECIDO 0 means that the title designates no payee, which is why the supplier's
    // name and document are used. The scenarios that need a payee load 17 over it.
    TRegistroModalidade titulo{{QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("Papelaria Horizonte Ltda")},
                               {QStringLiteral("TIPO_PESSOA_FORNECEDOR"), QStringLiteral("J")},
                               {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("11222333000181")},
                               {QStringLiteral("CODIGO_FAVORECIDO"), 0}};
    // BB credit: the supplier becomes the payee.
    TEntradaModalidade e = entrada(1, "01", true);
    e.Titulo = titulo;
    TDecisaoModalidade d = DecideFormaLancamento(e);
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")), u"Papelaria Horizonte Ltda");
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("CNPJ_CPF_FAVORECIDO")), u"11222333000181");
    // BB tax: no payee panel, so the designated payee's name and document are emptied again.
    e = entrada(1, "16", true);
    e.Titulo = titulo;
    // With a payee designated there is a name that could reach the row, so finding it empty
    // afterwards shows that the tax form does not keep it.
    e.Titulo.Carrega(QStringLiteral("CODIGO_FAVORECIDO"), 17);
    e.Titulo.Carrega(QStringLiteral("RAZAO_FAVORECIDO"), QStringLiteral("Marina Duarte"));
    e.Titulo.Carrega(QStringLiteral("CGC_FAVORECIDO"), QStringLiteral("52998224725"));
    d = DecideFormaLancamento(e);
    // Fatal, since the two lines below dereference the state. It also proves that the field was
    // written, not merely left without a value.
    ASSERT_TRUE(d.Estado(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), P::Campo));
    EXPECT_EQ(d.Estado(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), P::Campo)->toString(), QString());
    // Here the field is emptied to an empty string and not to null, unlike the fields of the
    // clearing, so the two must not be interchanged.
    EXPECT_FALSE(d.Estado(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), P::Campo)->isNull());
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("CNPJ_CPF_FAVORECIDO")), QString());
    // The forms' person default "F" does not stand against a CNPJ.
    e = entrada(1, "01", true);
    e.Linha.Carrega(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    // The person type follows the document: 14 digits, mask or not, make it J and the 11 digits
    // further down make it F. The stored type is set to the opposite each time, so keeping it
    // would fail.
    e.Linha.Carrega(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(DecideFormaLancamento(e).Linha.Texto(QStringLiteral("TIPO_PESSOA_FAVORECIDO")), u"J");
    e.Linha.Carrega(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J"));
    e.Linha.Carrega(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("52998224725"));
    EXPECT_EQ(DecideFormaLancamento(e).Linha.Texto(QStringLiteral("TIPO_PESSOA_FAVORECIDO")), u"F");
    // A saved row keeps what it has.
    e = entrada(1, "16", false);
    // The same bank and code that emptied the name of a new row above. Here the name typed earlier
    // must have no step at all, even though the title offers a supplier.
    e.Titulo = titulo;
    e.Linha.Carrega(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("Receita Federal"));
    d = DecideFormaLancamento(e);
    EXPECT_FALSE(d.Estado(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), P::Campo));
    // HSBC: its tab shows the payee, nothing is emptied.
    e = entrada(399, "01", true);
    e.Titulo = titulo;
    d = DecideFormaLancamento(e);
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")), u"Papelaria Horizonte Ltda");
    // Itaú: the payee is the drawer; the local company the payer.
    e = entrada(341, "30", true);
    e.Titulo = titulo;
    // Announces that Empresa is filled. It is also set for the other bank further down, so the
    // payer missing there is due to the bank and not to a missing company.
    e.TemEmpresa = true;
    e.Empresa = {{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Korvu Demonstração S.A.")},
                 {QStringLiteral("TIPO_PESSOA"), QStringLiteral("J")},
                 {QStringLiteral("CGC"), QStringLiteral("11444777000161")}};
    d = DecideFormaLancamento(e);
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("RAZAO_SOCIAL_SACADOR")), u"Papelaria Horizonte Ltda");
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("CNPJ_CPF_SACADOR")), u"11222333000181");
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("RAZAO_SOCIAL_PAGADOR")), u"Korvu Demonstração S.A.");
    // The company's CNPJ digits written with the CNPJ's mask (99.999.999/9999-99).
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("CNPJ_CPF_PAGADOR")), u"11.444.777/0001-61");
    // The drawer and payer belong to Itaú: another bank's row does not get them.
    e = entrada(1, "30", true);
    e.Titulo = titulo;
    e.TemEmpresa = true;
    e.Empresa = {{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Korvu Demonstração S.A.")}};
    d = DecideFormaLancamento(e);
    EXPECT_FALSE(d.Estado(QStringLiteral("RAZAO_SOCIAL_PAGADOR"), P::Campo));
    // A designated payee: its bank details win over the supplier's document.
    e = entrada(1, "01", true);
    e.Titulo = titulo;
    e.Titulo.Carrega(QStringLiteral("CODIGO_FAVORECIDO"), 17);
    e.Titulo.Carrega(QStringLiteral("CGC_FAVORECIDO"), QStringLiteral("52998224725"));
    e.Titulo.Carrega(QStringLiteral("RAZAO_FAVORECIDO"), QStringLiteral("Marina Duarte"));
    e.Titulo.Carrega(QStringLiteral("CODIGO_BANCO_FAVORECIDO_CCE"), 341);
    e.Titulo.Carrega(QStringLiteral("AGENCIA_FAVORECIDO_CCE"), QStringLiteral("0912"));
    e.Titulo.Carrega(QStringLiteral("CONTA_FAVORECIDO_CCE"), QStringLiteral("45873"));
    d = DecideFormaLancamento(e);
    // The title now holds two documents, the supplier's 11222333000181 and the payee's
    // 52998224725, and the payee's must be the one in the row.
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("CNPJ_CPF_FAVORECIDO")), u"52998224725");
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")), u"Marina Duarte");
    // The payee's account arrives in the row's fields named after the supplier:
    // CODIGO_BANCO_FAVORECIDO_CCE fills CODIGO_BANCO_FORNECEDOR and CONTA_FAVORECIDO_CCE fills
    // CONTA_CORRENTE_FORNECEDOR.
    EXPECT_EQ(d.Linha.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), 341);
    EXPECT_EQ(d.Linha.Texto(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")), u"45873");
}

TEST(DecisaoModalidade, AsAbasDosBancos)
{
    // Reduces the steps to the names of the controls they turn on, in the order given. Comparing
    // that with a list of one name therefore proves two things: the right tab is shown and no
    // other is.
    const auto visivel = [](const QList<TPassoTela>& passos) {
        QStringList v;
        for (const TPassoTela& p : passos)
            if (p.Valor.toBool())
                v << p.Controle;
        return v;
    };
    EXPECT_EQ(visivel(DecideTabBanco(237, QString())), QStringList{QStringLiteral("TabBradesco")});
    EXPECT_EQ(visivel(DecideTabBanco(237, QStringLiteral("CNAB 240"))), QStringList{QStringLiteral("TabBradescoCNAB240")});
    EXPECT_EQ(visivel(DecideTabBanco(748, QString())), QStringList{QStringLiteral("TabSicredi")});
    EXPECT_TRUE(visivel(DecideTabBanco(104, QString())).isEmpty());
    EXPECT_TRUE(visivel(DecideTabBanco(1, QString(), false)).isEmpty());
    // All bank tabs get a step, the hidden ones included, so the tab of the bank shown before is
    // turned off. The 14 match the pages of PageControl1 in the form's own test and must grow with
    // them.
    EXPECT_EQ(DecideTabBanco(1, QString()).size(), 14);
    // Asked again after the other banks and the closed form, each gives its own tabs: Bradesco's
    // two layouts, a bank without a tab, the form closed.
    EXPECT_EQ(visivel(DecideTabBanco(237, QStringLiteral("CNAB 240"))), QStringList{QStringLiteral("TabBradescoCNAB240")});
    EXPECT_EQ(visivel(DecideTabBanco(237, QString())), QStringList{QStringLiteral("TabBradesco")});
    EXPECT_TRUE(visivel(DecideTabBanco(237, QString(), false)).isEmpty());
    EXPECT_TRUE(visivel(DecideTabBanco(999, QString())).isEmpty());
    EXPECT_EQ(visivel(DecideTabBanco(1, QString())), QStringList{QStringLiteral("TabBrasil")});
    // The lambda above looks at the values alone, so the kind of step is checked here: each must
    // concern the visibility of a tab and nothing else.
    for (const TPassoTela& p : DecideTabBanco(33, QString(), false))
        EXPECT_EQ(p.Acao, TPassoTela::Tipo::AbaVisivel) << p.Controle.toStdString();
}

// All three flags have to be true. Each is switched off by itself once, so that none can be
// dropped unnoticed, and the last line shows that a neighbouring key code, 113, does not search
// even with all of them on.
TEST(DecisaoModalidade, F3SoComOBotaoAtivoEVisivel)
{
    EXPECT_TRUE(PesquisaPorF3(114, true, true, true));
    EXPECT_FALSE(PesquisaPorF3(114, true, true, false));
    EXPECT_FALSE(PesquisaPorF3(114, true, false, true));
    EXPECT_FALSE(PesquisaPorF3(114, false, true, true));
    EXPECT_FALSE(PesquisaPorF3(113, true, true, true));
}

}  // namespace decisaomodteste
