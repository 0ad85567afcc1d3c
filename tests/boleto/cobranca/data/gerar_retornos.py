#!/usr/bin/env python3
# Builds the return fixtures from the banks' return layouts, apart from the engine's code:
# each record is a list of (first position, last position, text) laid on a blank line.
import os

def rec(width, fields):
    line = [' '] * width
    taken = [False] * width
    for de, ate, text in fields:
        assert len(text) == ate - de + 1, (de, ate, text)
        for i in range(de - 1, ate):
            assert not taken[i], (de, ate)
            taken[i] = True
            line[i] = text[i - de + 1]
    return ''.join(line)

def z(n, w): return str(n).rjust(w, '0')
def l(t, w): return t.ljust(w)[:w]

def write(name, lines):
    with open(os.path.join(os.path.dirname(__file__), name), 'wb') as f:
        for x in lines:
            f.write(x.encode('cp1252') + b'\r\n')

# Itaú CNAB 400: header, five details (confirmed, refused, paid, written off, protested), trailer.
itau = [rec(400, [(1, 19, '02RETORNO01COBRANCA'), (27, 30, '1234'), (31, 32, '00'), (33, 37, '56789'),
                  (38, 38, '3'), (47, 76, l('ACME COMERCIO LTDA', 30)), (77, 79, '341'),
                  (80, 94, l('BANCO ITAU S.A.', 15)), (95, 100, '150325'), (109, 113, '00042'),
                  (395, 400, z(1, 6))])]
def det_itau(seq, nosso, seu, codigo, valor, despesa=0, iof=0, abat=0, desc=0, mora=0, outros=0, credito='000000',
             especie='01', sacado='JOSE DA SILVA'):
    return rec(400, [(1, 1, '1'), (2, 3, '02'), (4, 17, '11222333000181'), (18, 21, '1234'), (22, 23, '00'),
                     (24, 28, '56789'), (29, 29, '3'), (38, 62, l(seu, 25)), (63, 70, nosso), (83, 85, '109'),
                     (108, 108, 'I'), (109, 110, codigo), (111, 120, '0000000000'), (147, 152, '100325'),
                     (153, 165, z(valor, 13)), (166, 168, '341'), (174, 175, especie), (176, 188, z(despesa, 13)),
                     (215, 227, z(iof, 13)), (228, 240, z(abat, 13)), (241, 253, z(desc, 13)),
                     (254, 266, z(0, 13)), (267, 279, z(mora, 13)), (280, 292, z(outros, 13)),
                     (296, 301, credito), (325, 354, l(sacado, 30)), (395, 400, z(seq, 6))])
itau += [det_itau(2, '00000123', 'NF 1001/1', '02', 123456),
         det_itau(3, '00000124', 'NF 1002/1', '03', 50000, especie='08', sacado='MARIA SOUZA'),
         det_itau(4, '00000125', 'NF 1003/1', '06', 200000, despesa=350, mora=1234, desc=500, credito='170325'),
         det_itau(5, '00000126', 'NF 1004/1', '09', 75000, abat=2500),
         det_itau(6, '00000127', 'NF 1005/1', '32', 99990, despesa=1200)]
itau.append(rec(400, [(1, 1, '9'), (2, 3, '02'), (4, 6, '341'), (395, 400, z(len(itau) + 1, 6))]))
write('retorno-itau-cnab400.ret', itau)

# Caixa CNAB 240: file header, batch header, T and U per title, batch trailer, file trailer.
cx = [rec(240, [(1, 3, '104'), (4, 7, '0000'), (8, 8, '0'), (18, 18, '2'), (19, 32, '11444777000161'),
                (33, 48, z(1234567, 16)), (53, 57, '01234'), (58, 58, '5'), (59, 70, z(987654, 12)), (71, 71, '0'),
                (73, 102, l('PADARIA BOM PAO LTDA', 30)), (103, 132, l('CAIXA ECONOMICA FEDERAL', 30)),
                (143, 143, '2'), (144, 151, '20032025'), (152, 157, '101500'), (158, 163, z(77, 6)),
                (164, 166, '030')]),
      rec(240, [(1, 3, '104'), (4, 7, '0001'), (8, 8, '1'), (9, 9, 'T'), (10, 11, '01'), (14, 16, '020'),
                (18, 18, '2'), (19, 33, z(11444777000161, 15)), (184, 191, z(77, 8)), (192, 199, '20032025')])]
seq = [0]
def seg(letter, fields):
    seq[0] += 1
    return rec(240, [(1, 3, '104'), (4, 7, '0001'), (8, 8, '3'), (9, 13, z(seq[0], 5)), (14, 14, letter)] + fields)
def titulo_cx(codigo, nosso, seu, venc, valor, tarifa=0, motivo='', juros=0, desc=0, abat=0, iof=0, outras=0,
              outros=0, credito='00000000', u=True):
    # The 17-digit nosso número at the positions segment P sends it (41-57).
    out = [seg('T', [(16, 17, codigo), (41, 57, nosso), (59, 69, l(seu, 11)), (74, 81, venc), (82, 96, z(valor, 15)),
                     (133, 133, '1'), (134, 148, z(12345678909, 15)), (149, 188, l('JOAO PEREIRA', 40)),
                     (199, 213, z(tarifa, 15)), (214, 223, l(motivo, 10))])]
    if u:
        out.append(seg('U', [(16, 17, codigo), (18, 32, z(juros, 15)), (33, 47, z(desc, 15)), (48, 62, z(abat, 15)),
                             (63, 77, z(iof, 15)), (78, 92, z(valor + juros - desc - abat, 15)),
                             (93, 107, z(valor + juros - desc - abat - tarifa, 15)), (108, 122, z(outras, 15)),
                             (123, 137, z(outros, 15)), (138, 145, credito), (146, 153, credito)]))
    return out
cx += titulo_cx('02', '14000000000000001', 'DUP0001', '10042025', 150000)
cx += titulo_cx('03', '14000000000000002', 'DUP0002', '11042025', 20000, motivo='0810')
cx += titulo_cx('06', '14000000000000003', 'DUP0003', '12042025', 31050, tarifa=250, juros=155, credito='19032025')
cx += titulo_cx('09', '14000000000000004', 'DUP0004', '13042025', 9900, u=False)
cx += titulo_cx('25', '14000000000000005', 'DUP0005', '14042025', 45000, tarifa=900)
cx.append(rec(240, [(1, 3, '104'), (4, 7, '0001'), (8, 8, '5'), (18, 23, z(len(cx), 6))]))
cx.append(rec(240, [(1, 3, '104'), (4, 7, '9999'), (8, 8, '9'), (18, 23, '000001'), (24, 29, z(len(cx) + 1, 6))]))
write('retorno-caixa-cnab240.ret', cx)

# Caixa CNAB 400: header, five details, trailer; seu número (38-55) and the 17-digit nosso número
# (56-72) where the remittance sends them.
c4 = [rec(400, [(1, 19, '02RETORNO01COBRANCA'), (27, 30, '1234'), (31, 41, z(987654, 11)),
                (47, 76, l('PADARIA BOM PAO LTDA', 30)), (77, 79, '104'), (80, 94, l('C ECON FEDERAL', 15)),
                (95, 100, '200325'), (390, 394, '00078'), (395, 400, z(1, 6))])]
def det_cx(s, nosso, seu, codigo, valor, despesa=0, mora=0, credito='000000'):
    return rec(400, [(1, 1, '1'), (2, 3, '02'), (4, 17, '11444777000161'), (18, 21, '1234'), (22, 32, z(987654, 11)),
                     (33, 33, '0'), (38, 55, l(seu, 18)), (56, 72, nosso), (80, 82, codigo), (107, 108, '14'),
                     (153, 165, z(valor, 13)), (176, 188, z(despesa, 13)), (215, 227, z(0, 13)),
                     (228, 240, z(0, 13)), (241, 253, z(0, 13)), (267, 279, z(mora, 13)), (280, 292, z(0, 13)),
                     (294, 299, credito), (325, 354, l('ANA LIMA', 30)), (395, 400, z(s, 6))])
c4 += [det_cx(2, '14000000000000011', 'DUP0011', '001', 10000),
       det_cx(3, '14000000000000012', 'DUP0012', '099', 20000),
       det_cx(4, '14000000000000013', 'DUP0013', '021', 30000, despesa=199, mora=45, credito='180325'),
       det_cx(5, '14000000000000014', 'DUP0014', '023', 40000),
       det_cx(6, '14000000000000015', 'DUP0015', '025', 50000, despesa=700)]
c4.append(rec(400, [(1, 1, '9'), (395, 400, z(len(c4) + 1, 6))]))
write('retorno-caixa-cnab400.ret', c4)
