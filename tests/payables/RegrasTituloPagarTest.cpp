// The rule tables of the payables list and of the title record: the criteria builder (the state
// table, the search operators and values, the text it gives), the species a new title takes,
// the discount and issue-date rules, the payee-change and delete matrices, the number's form.
#include "payables/register/RegrasTituloPagar.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

// The list is taken by value, so only a copy is sorted. Sorting both sides lets the tests ignore
// the order in which the builder adds its tags, while a missing, extra or repeated tag still makes
// the lists differ.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// The three state boxes act together, not one by one: "S", "N", "N" switches on both A and B, but
// adding the settled box replaces them with F alone. All three marked, none marked or all three
// empty leave the state unrestricted.
TEST(RegrasTituloPagar, TabelaDeEstadosLigaAsTagsCertas)
{
    const struct {
        const char* nome;
        const char* aberto;
        const char* liquidado;
        const char* vencido;
        QStringList tags;  // besides CRITERIO-U2, always on
    } casos[] = {
        {"abertos a vencer", "S", "N", "N", {"CRITERIO-A", "CRITERIO-B"}},
        {"abertos a vencer e liquidados", "S", "S", "N", {"CRITERIO-F"}},
        {"todos os abertos", "S", "N", "S", {"CRITERIO-A"}},
        {"liquidados", "N", "S", "N", {"CRITERIO-D"}},
        // Every settled title with the overdue ones (the title settled before its due date stays).
        {"liquidados e vencidos", "N", "S", "S", {"CRITERIO-G"}},
        {"abertos vencidos", "N", "N", "S", {"CRITERIO-A", "CRITERIO-C"}},
        {"os três marcados", "S", "S", "S", {}},
        {"nenhum marcado", "N", "N", "N", {}},
        {"sem parâmetros (devolução)", "", "", "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaCriteriosPagar e;
        e.Aberto = QString::fromLatin1(c.aberto);
        e.Liquidado = QString::fromLatin1(c.liquidado);
        e.Vencido = QString::fromLatin1(c.vencido);
        QStringList esperadas = c.tags;
        // The tag common to every row is added here, so the table holds only what the state boxes
        // contribute. Whole lists are compared, which means that a state tag switched on by
        // mistake fails as surely as a missing one.
        esperadas << QStringLiteral("CRITERIO-U2");
        EXPECT_EQ(ordenadas(CriteriosTituloPagar(e).TagsLigadas), ordenadas(esperadas));
    }
}

// The boxes S, N, N would give A and B on their own, as the second half shows. With Chave at 5003
// both disappear and CRITERIO-01 takes their place, while the criteria of the other inputs still
// join it.
TEST(RegrasTituloPagar, ChaveEmpresaUsuarioEPagForLigamSeusCriterios)
{
    TEntradaCriteriosPagar e;
    e.Aberto = QStringLiteral("S");
    e.Liquidado = QStringLiteral("N");
    e.Vencido = QStringLiteral("N");
    e.Chave = 5003;
    e.Empresa = 1;
    e.SomenteProprios = true;
    e.RetornoPagfor = 1;
    // A key: the title alone, whatever the state boxes say.
    EXPECT_EQ(ordenadas(CriteriosTituloPagar(e).TagsLigadas),
              ordenadas({QStringLiteral("CRITERIO-01"), QStringLiteral("CRITERIO-E"), QStringLiteral("CRITERIO-U"), QStringLiteral("CRITERIO-U2"),
                         QStringLiteral("CRITERIO-R")}));
    // Zero and false mean "no restriction" for these inputs. The state boxes keep their values
    // from above, so A and B coming back proves that it was the key that held them off.
    e.Chave = 0;
    e.Empresa = 0;
    e.SomenteProprios = false;
    e.RetornoPagfor = 0;
    EXPECT_EQ(ordenadas(CriteriosTituloPagar(e).TagsLigadas),
              ordenadas({QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-U2")}));
}

// The field number selects the tag and the parameter, so 9 gives CRITERIO-09 and VALOR. The three
// text operators all become LIKE and differ in where the % goes: "Contendo" on both sides,
// "Iniciado" after the text, "Finalizado" before it. Outer blanks are trimmed before the case is
// applied, which turns " CAB " into "cab%" with cbMinusculas.
TEST(RegrasTituloPagar, BuscaDaOperadorEValor)
{
    const struct {
        const char* nome;
        int campo;
        const char* texto;
        const char* operador;
        TCaixaBuscaPagar caixa;
        const char* tag;
        const char* operadorSql;
        const char* parametro;
        // A variant, because the bound value follows the kind of field: a double for values and
        // for the key, a QDate for dates, text for the rest. The Brazilian form is read, so
        // "1.850" is 1850 and "1.234,56" is 1234.56, and a date may come without its slashes.
        QVariant valor;
    } casos[] = {
        {"valor até 100", 9, "100", "<=", cbMaiusculas, "CRITERIO-09", "<=", "VALOR", 100.0},
        {"valor em reais", 9, "1.234,56", "=", cbMaiusculas, "CRITERIO-09", "=", "VALOR", 1234.56},
        {"valor com o ponto dos milhares", 9, "1.850", "=", cbMaiusculas, "CRITERIO-09", "=", "VALOR", 1850.0},
        {"vencimento sem barras", 7, "16122026", "=", cbMaiusculas, "CRITERIO-07", "=", "DATA_VENCIMENTO", QDate(2026, 12, 16)},
        {"favorecido contendo ab", 4, "ab", "Contendo", cbMaiusculas, "CRITERIO-04", "LIKE", "FAVORECIDO", QStringLiteral("%AB%")},
        {"iniciado em minúsculas", 4, " CAB ", "Iniciado", cbMinusculas, "CRITERIO-04", "LIKE", "FAVORECIDO", QStringLiteral("cab%")},
        {"finalizado idêntico", 0, " 12001/1 ", "Finalizado", cbIdentico, "CRITERIO-00", "LIKE", "NUMERO_TITULO", QStringLiteral("%12001/1")},
        {"diferente", 2, "dup", "<>", cbMaiusculas, "CRITERIO-02", "<>", "CODIGO_ESPECIE", QStringLiteral("DUP")},
        {"chave", 1, "5003", "=", cbMaiusculas, "CRITERIO-01", "=", "CHAVE", 5003.0},
        {"vencimento", 7, "16/12/2026", ">=", cbMaiusculas, "CRITERIO-07", ">=", "DATA_VENCIMENTO", QDate(2026, 12, 16)},
        {"ordem de venda", 11, "7801", "Contendo", cbMaiusculas, "CRITERIO-11", "LIKE", "NUMERO_ORDEM_VENDA", QStringLiteral("%7801%")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaCriteriosPagar e;
        e.CampoBusca = c.campo;
        e.TextoBusca = QString::fromUtf8(c.texto);
        e.Operador = QString::fromUtf8(c.operador);
        e.Caixa = c.caixa;
        const TCriteriosPagar r = CriteriosTituloPagar(e);
        EXPECT_EQ(r.TagBusca, QString::fromLatin1(c.tag));
        // AplicaCriteriosPagar switches blocks on from TagsLigadas and uses TagBusca to find the
        // line whose operator changes. A search tag absent from the list would leave the search's
        // own block switched off.
        EXPECT_TRUE(r.TagsLigadas.contains(r.TagBusca));
        EXPECT_EQ(r.OperadorSql, QString::fromLatin1(c.operadorSql));
        EXPECT_EQ(r.ParametroBusca, QString::fromLatin1(c.parametro));
        EXPECT_EQ(r.ValorBusca, c.valor);
    }
    // Without a text no search criterion applies.
    TEntradaCriteriosPagar vazio;
    // The field and the operator are filled in on purpose: the missing text alone must be enough
    // to drop the search, even for "Contendo", which could otherwise build a pattern made only of
    // % signs.
    vazio.CampoBusca = 4;
    vazio.Operador = QStringLiteral("Contendo");
    EXPECT_TRUE(CriteriosTituloPagar(vazio).TagBusca.isEmpty());
}

// The case options fold the compared column of a text field as they fold the value; numbers,
// dates and "Idêntico" compare as they stand.
TEST(RegrasTituloPagar, CaixaDaBuscaDobraAColunaDosTextos)
{
    // The rows run in order over one shared text, so their sequence is part of the test. The first
    // three search the same field and must go from UPPER to LOWER to no fold at all; the last two
    // move the search to other fields, whose columns stay bare even with a case option set.
    const struct {
        int campo;
        TCaixaBuscaPagar caixa;
        const char* texto;
        const char* dobra;
        const char* linha;
    } casos[] = {
        {4, cbMaiusculas, "silva", "UPPER", "   /*CRITERIO-04(I)*/ AND UPPER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO ESCAPE '\\' /*CRITERIO-04(F)*/"},
        {4, cbMinusculas, "SILVA", "LOWER", "   /*CRITERIO-04(I)*/ AND LOWER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO ESCAPE '\\' /*CRITERIO-04(F)*/"},
        {4, cbIdentico, "Silva", "", "   /*CRITERIO-04(I)*/ AND F.RAZAO_SOCIAL LIKE :FAVORECIDO ESCAPE '\\' /*CRITERIO-04(F)*/"},
        {9, cbMaiusculas, "100", "", "   /*CRITERIO-09(I)*/ AND T.VALOR LIKE :VALOR ESCAPE '\\' /*CRITERIO-09(F)*/"},
        {7, cbMinusculas, "16/12/2026", "", "   /*CRITERIO-07(I)*/ AND TRUNC(T.DATA_VENCIMENTO) LIKE :DATA_VENCIMENTO ESCAPE '\\' /*CRITERIO-07(F)*/"},
    };
    const QString desenhado = QStringLiteral(
        "SELECT * FROM T WHERE 1 = 1\n"
        "   /*CRITERIO-04(I)*/ AND F.RAZAO_SOCIAL = :FAVORECIDO /*CRITERIO-04(F)*/\n"
        "   /*CRITERIO-07(I)*/ AND TRUNC(T.DATA_VENCIMENTO) = :DATA_VENCIMENTO /*CRITERIO-07(F)*/\n"
        "   /*CRITERIO-09(I)*/ AND T.VALOR = :VALOR /*CRITERIO-09(F)*/");
    // One text for every search, as the list keeps it: each search folds by its own case.
    QString sql = desenhado;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        TEntradaCriteriosPagar e;
        e.CampoBusca = c.campo;
        e.TextoBusca = QString::fromUtf8(c.texto);
        e.Operador = QStringLiteral("Contendo");
        e.Caixa = c.caixa;
        const TCriteriosPagar r = CriteriosTituloPagar(e);
        EXPECT_EQ(r.Dobra, QString::fromLatin1(c.dobra));
        // The result feeds the next pass. On the second row the line already reads
        // UPPER(F.RAZAO_SOCIAL) LIKE with its ESCAPE clause, and it has to become LOWER without
        // nesting the functions or repeating the clause.
        sql = AplicaCriteriosPagar(sql, r);
        const QStringList linhas = sql.split(u'\n');
        // The list's contains matches whole elements, so the expected line must agree to the last
        // character, including the leading blanks and both block markers.
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(c.linha))) << sql.toStdString();
    }
}

// Each kind of failure has its own message. "1.5" is refused as ambiguous, although "1.850" is
// accepted because three digits follow the point. "31/02/2026" has the form of a date but is not
// in the calendar, while "ontem" is no date at all. The hint for the key leaves out the decimals.
TEST(RegrasTituloPagar, ValorDeBuscaInvalidoEhRecusado)
{
    const struct {
        int campo;
        const char* texto;
        const char* mensagem;
    } casos[] = {{9, "cem", "Valor inválido em \"Valor\": \"cem\" não é um número.\n"
                            "Digite o valor como 1.234,56 (ponto nos milhares, vírgula antes dos decimais)."},
                 {9, "1.5", "Valor inválido em \"Valor\": \"1.5\" pode ser lido de mais de um jeito.\n"
                            "Digite o valor como 1.234,56 (ponto nos milhares, vírgula antes dos decimais)."},
                 {1, "12a", "Valor inválido em \"Chave\": \"12a\" não é um número.\n"
                            "Digite o valor como 1.234 (ponto nos milhares)."},
                 {6, "31/02/2026", "Data inválida em \"Data Emissão\": \"31/02/2026\" não existe no calendário.\n"
                                   "Digite a data como dd/mm/aaaa."},
                 {8, "ontem", "Data inválida em \"Data Baixa\": \"ontem\" não é uma data.\n"
                              "Digite a data como dd/mm/aaaa."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        TEntradaCriteriosPagar e;
        e.CampoBusca = c.campo;
        e.TextoBusca = QString::fromUtf8(c.texto);
        e.Operador = QStringLiteral("=");
        try {
            CriteriosTituloPagar(e);
            // Reached only when nothing was thrown. It records the failure without stopping the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "aceitou " << c.texto;
        } catch (const Exception& ex) {
            EXPECT_EQ(ex.Message, QString::fromUtf8(c.mensagem));
        }
    }
}

// The two loops together cover fields 0 to 13. The key, the dates and the value take exactly the
// six comparisons, in this order; the text fields take nine operators, with "Contendo" first.
TEST(RegrasTituloPagar, OperadoresDependemDoCampo)
{
    const QStringList valor = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                               QStringLiteral("<>")};
    for (int campo : {1, 6, 7, 8, 9})
        EXPECT_EQ(OperadoresBuscaPagar(campo), valor) << campo;
    for (int campo : {0, 2, 3, 4, 5, 10, 11, 12, 13}) {
        EXPECT_EQ(OperadoresBuscaPagar(campo).size(), 9) << campo;
        EXPECT_EQ(OperadoresBuscaPagar(campo).constFirst(), QStringLiteral("Contendo")) << campo;
    }
    // Both lists must have one entry for each of the 14 fields, so a new field means changing both
    // of them and one of the loops above.
    EXPECT_EQ(CamposBuscaPagar().size(), 14);
    EXPECT_EQ(ParametrosBuscaPagar().size(), 14);
}

// An equals sign counts only when it is not part of a longer operator. In "X != 1 AND Y = 2" the
// first one is skipped and the second replaced, and the assignment ":=" in a block of code is left
// alone.
TEST(RegrasTituloPagar, SoOIgualSozinhoViraOperador)
{
    const struct {
        const char* linha;
        const char* operador;
        const char* esperado;
    } casos[] = {
        {"AND T.VALOR = :VALOR", "<=", "AND T.VALOR <= :VALOR"},
        {"AND F.RAZAO_SOCIAL = :FAVORECIDO", "LIKE", "AND F.RAZAO_SOCIAL LIKE :FAVORECIDO"},
        // An operator put there by an earlier search stays as it is: no "<<=", no "<LIKE".
        {"AND T.VALOR <= :VALOR", "LIKE", "AND T.VALOR <= :VALOR"},
        {"AND T.VALOR >= :VALOR", "<=", "AND T.VALOR >= :VALOR"},
        {"AND T.VALOR <> :VALOR", "=", "AND T.VALOR <> :VALOR"},
        {"AND X != 1 AND Y = 2", "<", "AND X != 1 AND Y < 2"},
        {"BEGIN :X := 1; END", "LIKE", "BEGIN :X := 1; END"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SubstituiIgualdade(QString::fromLatin1(c.linha), QString::fromLatin1(c.operador)), QString::fromLatin1(c.esperado)) << c.linha;
}

TEST(RegrasTituloPagar, TextoDaConsultaLigaBlocosETrocaOperadorSoNaLinhaDaBusca)
{
    const QString desenhado = QStringLiteral(
        "SELECT * FROM T WHERE 1 = 1\n"
        "   /*CRITERIO-A(I)*/ AND T.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/\n"
        "   /*CRITERIO-E(I)*/ AND T.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/\n"
        "   /*CRITERIO-04(I)*/ AND F.RAZAO_SOCIAL = :FAVORECIDO /*CRITERIO-04(F)*/\n"
        "   /*CRITERIO-09(I)*/ AND T.VALOR = :VALOR /*CRITERIO-09(F)*/");
    // The criteria are filled by hand, so this test covers the text step apart from the builder.
    // CRITERIO-E is on but is not the search tag, which is why its line must keep "=" while the
    // line of CRITERIO-09 becomes "<=".
    TCriteriosPagar c;
    c.TagsLigadas = {QStringLiteral("CRITERIO-E"), QStringLiteral("CRITERIO-09")};
    c.TagBusca = QStringLiteral("CRITERIO-09");
    c.OperadorSql = QStringLiteral("<=");
    const QString sql = AplicaCriteriosPagar(desenhado, c);
    const QStringList l = sql.split(u'\n');
    EXPECT_EQ(l[0], QStringLiteral("SELECT * FROM T WHERE 1 = 1"));
    EXPECT_TRUE(l[1].contains(QStringLiteral("/*CRITERIO-A(R)"))) << l[1].toStdString();
    EXPECT_EQ(l[2], QStringLiteral("   /*CRITERIO-E(I)*/ AND T.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/"));
    // In a block that is off the colon of the parameter is doubled, whereas :EMPRESA in the block
    // that is on keeps a single one.
    EXPECT_TRUE(l[3].contains(QStringLiteral("::FAVORECIDO"))) << l[3].toStdString();
    EXPECT_EQ(l[4], QStringLiteral("   /*CRITERIO-09(I)*/ AND T.VALOR <= :VALOR /*CRITERIO-09(F)*/"));
    // Applied again with another operator on the same text: the earlier one stays intact.
    c.OperadorSql = QStringLiteral("LIKE");
    EXPECT_EQ(AplicaCriteriosPagar(sql, c).split(u'\n')[4], l[4]);
    // And with every block off, the designed text's blocks are all comments.
    const QString desligado = AplicaCriteriosPagar(desenhado, TCriteriosPagar{});
    EXPECT_FALSE(desligado.contains(QStringLiteral("(I)*/")));
    // One closing mark for each designed block: A, E, 04 and 09. Default criteria carry no tags,
    // so none of the four may stay on.
    EXPECT_EQ(desligado.count(QStringLiteral("(R)*/")), 4);
}

// The result is an index into the list, not a code. DUP wins over TIT wherever they stand, so the
// first row gives 1 although TIT is there too; with neither, the first species is taken, and an
// empty list gives -1.
TEST(RegrasTituloPagar, EspeciePadraoDupTitOuQualquer)
{
    const struct {
        QStringList codigos;
        int esperado;
    } casos[] = {
        {{"NF", "DUP", "REC", "TIT"}, 1},
        {{"NF", "REC", "TIT"}, 2},
        {{"REC", "NF"}, 0},
        {{}, -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EspeciePadraoPagar(c.codigos), c.esperado) << c.codigos.join(u',').toStdString();
}

// The rule reports a discount that has no limit date. One cent is enough to need the date, while a
// zero discount needs none.
TEST(RegrasTituloPagar, DescontoPedeDataLimite)
{
    EXPECT_FALSE(DescontoSemDataLimite(Currency(), QDate()));
    EXPECT_TRUE(DescontoSemDataLimite(Currency::FromCents(1000), QDate()));
    EXPECT_TRUE(DescontoSemDataLimite(Currency::FromCents(1), QDate()));
    EXPECT_FALSE(DescontoSemDataLimite(Currency::FromCents(1000), QDate(2026, 12, 20)));
}

// The window runs from today less the given days up to today, both ends included. With 5 days and
// today at 16/12/2026, 11/12 passes and 10/12 does not; tomorrow is refused, and with 0 days only
// today remains. Today is passed in, so the result does not depend on the clock.
TEST(RegrasTituloPagar, JanelaDaDataDeEmissao)
{
    const QDate hoje(2026, 12, 16);
    const struct {
        int dias;
        QDate emissao;
        bool permitida;
    } casos[] = {{5, hoje, true},
                 {5, hoje.addDays(-5), true},
                 {5, hoje.addDays(-6), false},
                 {5, hoje.addDays(1), false},
                 {0, hoje, true},
                 {0, hoje.addDays(-1), false}};
    for (const auto& c : casos)
        EXPECT_EQ(JanelaDataEmissao(hoje, c.dias, c.emissao).Permitida, c.permitida) << c.dias << " " << c.emissao.toString().toStdString();
    EXPECT_EQ(MensagemJanelaEmissao(JanelaDataEmissao(hoje, 5, hoje.addDays(-6))),
              QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre 11/12/2026 e 16/12/2026"));
}

// A refusal needs every condition at once: an existing title, a payee that differs from the stored
// one, approval in use, situation "A" and a species that needs approval. The first row meets them
// all, and the rows that are allowed each break one. Going from no payee to one counts as a
// change.
TEST(RegrasTituloPagar, MatrizDaTrocaDeFavorecido)
{
    const struct {
        const char* nome;
        bool inserindo;
        QVariant novo, gravado;
        bool aprovacao;
        const char* situacao;
        bool necessita;
        bool recusa;
    } casos[] = {
        {"aprovado, espécie com aprovação", false, 1404, 1401, true, "A", true, true},
        {"mesmo favorecido", false, 1404, 1404, true, "A", true, false},
        {"de nenhum para um", false, 1404, QVariant(), true, "A", true, true},
        {"título novo", true, 1404, QVariant(), true, "A", true, false},
        {"aprovação desligada", false, 1404, 1401, false, "A", true, false},
        {"vistado", false, 1404, 1401, true, "V", true, false},
        {"pendente", false, 1404, 1401, true, "N", true, false},
        {"espécie sem aprovação", false, 1404, 1401, true, "A", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The members are filled by position. The new and the stored payee have the same type, as
        // do the flags, so a change of order in the struct would still compile and quietly test
        // something else.
        TTrocaFavorecidoPagar t{c.inserindo, c.novo, c.gravado, c.aprovacao, QString::fromLatin1(c.situacao), c.necessita};
        EXPECT_EQ(RecusaTrocaFavorecido(t), c.recusa);
    }
}

// The origin is checked before the approval, so the last row gets the message about the screens
// although the title is approved. The same origin "M" is refused from list "T" and accepted from
// list "O". With approval off, the approval figures are ignored.
TEST(RegrasTituloPagar, MatrizDaExclusao)
{
    const QString porTela = QStringLiteral(
        "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas respectivas Telas!");
    const QString aprovado = QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!");
    const QString vistado = QStringLiteral("Atenção! Não é permitido excluir um título já vistado!");
    const QString reprovado = QStringLiteral("Atenção! Não é permitido excluir um título reprovado!");
    const struct {
        const char* nome;
        const char* lista;
        const char* origem;
        bool aprovacao;
        int a, v, r;
        // An empty text means that the deletion is allowed; otherwise this is the exact message
        // expected.
        QString recusa;
    } casos[] = {
        {"nota de entrada pela lista", "T", "M", false, 0, 0, 0, porTela},
        {"contrato", "T", "T", false, 0, 0, 0, porTela},
        {"adiantamento", "T", "A", false, 0, 0, 0, porTela},
        {"conversão", "T", "O", false, 0, 0, 0, porTela},
        {"nota de entrada pela devolução", "O", "M", false, 0, 0, 0, QString()},
        {"outras despesas", "T", "D", false, 0, 0, 0, QString()},
        {"previsão", "T", "P", true, 0, 0, 0, QString()},
        {"aprovado", "T", "D", true, 1, 1, 0, aprovado},
        {"vistado", "T", "D", true, 0, 2, 0, vistado},
        {"reprovado", "T", "D", true, 0, 0, 1, reprovado},
        {"aprovado sem aprovação de pagamento", "T", "D", false, 1, 0, 0, QString()},
        {"origem antes da aprovação", "T", "M", true, 1, 0, 0, porTela},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TExclusaoPagar e{QString::fromLatin1(c.lista), QString::fromLatin1(c.origem), c.aprovacao, c.a, c.v, c.r};
        EXPECT_EQ(RecusaExclusaoPagar(e), c.recusa);
    }
}

// Accented vowels lose their accent and keep their case, while ç and ñ stay as typed. Each listed
// symbol, such as $, @ or º, becomes one point; the hyphen, the slash and the blank are kept. So
// "ÂB$12ção" gives "AB.12çao".
TEST(RegrasTituloPagar, NumeroDoTituloNormalizado)
{
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"ÂB$12", "AB.12"},
        {"ÂB$12ção", "AB.12çao"},
        {"NF@123^4`5~6ª7´8º9", "NF.123.4.5.6.7.8.9"},
        {"ÀÉÎÕÜ àéîõü", "AEIOU aeiou"},
        {"ÇÑçñ-/ 88", "ÇÑçñ-/ 88"},
        {"", ""},
    };
    // Both texts must be decoded as UTF-8: read as Latin-1, each accented letter would turn into
    // two characters and the table would no longer test the letters it shows.
    for (const auto& c : casos)
        EXPECT_EQ(NormalizaNumeroTitulo(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.gravado)) << c.digitado;
}

}  // namespace
