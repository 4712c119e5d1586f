// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"

#include <stdexcept>

namespace mv {

// Catalogue order is not alphabetical order; whatever shows the names sorted
// sorts them itself.
// clang-format off
const char *const Paises[NumPaises] = {
    /*   0 */ "Afeganistão", "Africa do Sul", "Albânia", "Argélia", "Alemanha",
    /*   5 */ "Andorra", "Angola", "Antígua e Barbuda", "Arábia Saudita", "Argentina",
    /*  10 */ "Arménia", "Austrália", "Austria", "Azerbaijão", "Bahamas",
    /*  15 */ "Bahrein", "Bangladesh", "Barbados", "Bélgica", "Belize",
    /*  20 */ "Benim", "Bielorrússia", "Birmânia", "Bolívia", "Bósnia e Herzegovina",
    /*  25 */ "Botsuana", "Butão", "Brasil", "Brunei", "Bulgária",
    /*  30 */ "Burkina Faso", "Burundi", "Camboja", "Camarões", "Canadá",
    /*  35 */ "Cabo Verde", "Chile", "China", "Chipre", "Colômbia",
    /*  40 */ "Comores", "Congo", "Coreia do Norte", "Coreia do Sul", "Costa Rica",
    /*  45 */ "Costa do Marfim", "Croácia", "Cuba", "Dinamarca", "Djibuti",
    /*  50 */ "Dominica", "Egito", "Emirados Árabes Unidos", "Equador", "Eritreia",
    /*  55 */ "Espanha", "Estónia", "Estado Unidos", "Etiópia", "Fiji",
    /*  60 */ "Finlândia", "França", "Gabão", "Gâmbia", "Geórgia",
    /*  65 */ "Gana", "Grécia", "Granada", "Guatemala", "Guiné",
    /*  70 */ "Guiné Bissau", "Guiné Equatorial", "Guiana", "Haiti", "Honduras",
    /*  75 */ "Hungria", "India", "Indonésia", "Iraque", "Irão",
    /*  80 */ "Irlanda", "Islândia", "Israel", "Itália", "Jamaica",
    /*  85 */ "Japão", "Jordânia", "Cazaquistão", "Quénia", "Quirguistão",
    /*  90 */ "Kiribati", "Kosovo", "Kuwait", "Laos", "Lesoto",
    /*  95 */ "Letónia", "Líbano", "Libéria", "Líbia", "Liechtenstein",
    /* 100 */ "Lituânia", "Luxemburgo", "Macedónia", "Madagáscar", "Malásia",
    /* 105 */ "Malauí", "Maldivas", "Mali", "Malta", "Marrocos",
    /* 110 */ "Ilhas Marshall", "Maurícia", "Mauritânia", "México", "Micronésia",
    /* 115 */ "Moldávia", "Mónaco", "Mongólia", "Montenegro", "Moçambique",
    /* 120 */ "Namíbia", "Nauru", "Nepal", "Nicarágua", "Níger",
    /* 125 */ "Nigéria", "Noruega", "Nova Zelândia", "Omã", "Uganda",
    /* 130 */ "Uzbequistão", "Paquistão", "Palau", "Palestina", "Panamá",
    /* 135 */ "Papua Nova Guiné", "Paraguai", "Países Baixos", "Peru", "Filipinas",
    /* 140 */ "Polónia", "Portugal", "Qatar", "República Democrática do Congo", "República Centro-Africana",
    /* 145 */ "República Dominicana", "República Checa", "Roménia", "Reino Unido", "Rússia",
    /* 150 */ "Ruanda", "São Cristóvão", "São Vicente", "Santa Lúcia", "San Marino",
    /* 155 */ "Salomão", "El Salvador", "Samoa", "São Tomé e Príncipe", "Senegal",
    /* 160 */ "Sérvia", "Seychelles", "Serra Leoa", "Singapura", "Eslováquia",
    /* 165 */ "Eslovénia", "Somália", "Sudão", "Sudão do Sul", "Sri Lanka",
    /* 170 */ "Suécia", "Suíça", "Suriname", "Suazilândia", "Síria",
    /* 175 */ "Tadjiquistão", "Taiwan", "Tanzânia", "Chade", "Tailândia",
    /* 180 */ "Timor Leste", "Togo", "Tonga", "Trindade e Tobago", "Tunísia",
    /* 185 */ "Turquemenistão", "Turquia", "Tuvalu", "Ucrânia", "Uruguai",
    /* 190 */ "Vanuatu", "Vaticano", "Venezuela", "Vietnam", "Iémen",
    /* 195 */ "Zâmbia", "Zimbábue",
};
// clang-format on

QString countryName(int index) {
    if (index < 0 || index >= NumPaises)
        throw std::out_of_range("country index out of range");
    return QString::fromUtf8(Paises[index]);
}

} // namespace mv
